/*
 * Checks what a session left on the disks and in a restore's destination against the source model,
 * returning one text per fault. CheckDiskFiles walks a disk's root, the backup parent and the
 * backup folder, and sorts each entry into a whole copy or first piece, a piece, a
 * split-information file, or a leftover; each kind has its own test, and with `repair` a bad entry
 * is deleted. StateOf snapshots a destination before a restore; AsBefore and CheckRestoredFolder
 * compare that snapshot with the folder afterwards. The snapshot must therefore be taken before
 * the run that CheckRestoredFolder then judges.
 */
#include "session_checks.h"

#include <windows.h>

#include "exact_files.h"
#include "piece_chain.h"

namespace {

// The size test comes first, so the pointer to the tail never goes before the text. The ordinal
// comparison ignores case, so "DATA.BIN.$i$" ends with ".$I$".
bool EndsWithNoCase(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() &&
           CompareStringOrdinal(text.c_str() + text.size() - end.size(), static_cast<int>(end.size()), end.c_str(),
                                static_cast<int>(end.size()), TRUE) == CSTR_EQUAL;
}

// "the version last written at T" or why the file is none.
std::string ExactVersion(const SourceModel& model, const std::wstring& name, const std::wstring& path,
                         const EntryFacts& facts, bool prefixOnly)
{
    // The version is looked up by the entry's last-write time. A file whose bytes match a version
    // but whose time matches none is still reported.
    const Version* version = model.Find(name, facts.time);
    if (!version)
        return "last written at " + std::to_string(facts.time) + ", which no version of it was";
    // A first piece (`prefixOnly`) may be shorter than its version but not longer. For a 500 KiB
    // version, a 300 KiB piece passes this test and a 600 KiB one fails.
    if (prefixOnly ? facts.length > version->length : facts.length != version->length)
        return std::to_string(facts.length) + " bytes where its version of that time has " +
               std::to_string(version->length);
    const std::string bytes = ReadExactFile(path);
    const std::string expected = SourceModel::Bytes(*version);
    // The size test catches a read that returned fewer bytes than the listing reported. Only the
    // start of the expected bytes is compared, which for a whole copy is all of them, since the
    // lengths were already found equal.
    if (bytes.size() != static_cast<size_t>(facts.length) || expected.compare(0, bytes.size(), bytes) != 0)
        return "its bytes differ from its version of that time";
    // An empty reason means the file matched; callers test `why.empty()`.
    return "";
}

bool IsPieceOfEverName(const SourceModel& model, const std::wstring& name)
{
    std::wstring stored, exact;
    int number = 0;
    // True only when the name parses as STORED.NNN and STORED maps back to a name the model ever
    // had.
    return ParsePieceName(name, &stored, &number) && ExactNameOf(model, stored, &exact);
}

// What is wrong with the split-information file `path` of the set stored
// as `stored`, of the file named `exact`: line 1 names the stored name,
// line 2 a piece of it, and line 6 is there, naming the exact name, exactly
// when the two names differ.
std::vector<std::string> SplitInfoFaults(const std::wstring& path, const std::wstring& stored, const std::wstring& exact)
{
    std::vector<std::string> faults;
    SplitInfo info;
    // An unreadable file gives this single fault, and none of the line checks run.
    if (!ReadSplitInfo(path, &info))
        return { "unreadable" };
    std::wstring named;
    int number = 0;
    if (info.stored != stored)
        faults.push_back("line 1 names " + Utf8(info.stored) + ", not " + Utf8(stored));
    if (!ParsePieceName(info.next, &named, &number) || named != stored)
        faults.push_back("line 2 names " + Utf8(info.next) + ", no piece of " + Utf8(stored));
    if (info.damaged)
        faults.push_back("lines after line 5 that are not one line \"UTF-8 \" and a name");
    else if (exact != stored && info.exact != exact)
        faults.push_back("line 6 names \"" + Utf8(info.exact) + "\", not " + Utf8(exact));
    else if (exact == stored && !info.exact.empty())
        faults.push_back("a line 6 (\"" + Utf8(info.exact) + "\") for a name the code page holds");
    return faults;
}

void Remove(const std::wstring& path, const EntryFacts& facts)
{
    // A folder goes as a whole tree. The result of deleting a file is not checked.
    if (facts.folder)
        RemoveExactTree(path);
    else
        DeleteFileW(path.c_str());
}

}  // namespace

std::vector<std::string> CheckDiskFiles(const DiskSet& disks, size_t disk, const SourceModel& model,
                                        bool leftoversCount, bool repair)
{
    std::vector<std::string> failures;
    const std::wstring root = disks.Root(disk);
    const std::string diskName = disks[disk].name;
    // Leftovers are counted only after a run that ended by itself, and never for items the test
    // planted as the user's own. With `repair` they are removed.
    auto leftover = [&](const std::wstring& relative, const EntryFacts& facts) {
        if (!leftoversCount || disks.IsPlanted(disk, relative))
            return;
        failures.push_back("leftover on " + diskName + ": " + Utf8(relative) + (facts.folder ? " (a folder)" : ""));
        if (repair)
            Remove(root + L"\\" + relative, facts);
    };
    // On the root only the backup parent may stand. The next loop allows only the backup leaf
    // inside the parent.
    for (const EntryFacts& entry : ListEntries(root))
        if (entry.name != kBackupParent)
            leftover(entry.name, entry);
    for (const EntryFacts& entry : ListEntries(root + L"\\" + kBackupParent))
        if (entry.name != disks.BackupLeaf())
            leftover(std::wstring(kBackupParent) + L"\\" + entry.name, entry);

    const std::wstring folder = disks.BackupFolder(disk);
    for (const EntryFacts& entry : ListEntries(folder)) {
        const std::wstring relative = disks.BackupRelative() + L"\\" + entry.name;
        const std::wstring path = folder + L"\\" + entry.name;
        const std::string where = diskName + ":\\" + Utf8(relative);
        if (disks.IsPlanted(disk, relative))
            continue;
        if (entry.folder) {
            leftover(relative, entry);
            continue;
        }
        std::wstring exact;
        const bool heldName = model.EverHad(entry.name) && StoredName(entry.name) == entry.name;
        if (model.EverHad(entry.name) || ExactNameOf(model, entry.name, &exact)) {
            // A whole copy under the file's own name, or a first piece under
            // the name its set is stored under (the same when the code page
            // holds it).
            EntryFacts info;
            // A file counts as a first piece when a split-information file lies beside it. For
            // example, "DATA.BIN" next to "DATA.BIN.$I$" is checked only as the start of a
            // version.
            const bool firstPiece = (heldName || !model.EverHad(entry.name)) && Facts(path + L".$I$", &info);
            const std::wstring name = model.EverHad(entry.name) ? entry.name : exact;
            if (!model.EverHad(entry.name) && !firstPiece) {
                failures.push_back(where + ": the stand-in of " + Utf8(exact) + " without a split-information file");
                if (repair)
                    DeleteFileW(path.c_str());
                continue;
            }
            const std::string why = ExactVersion(model, name, path, entry, firstPiece);
            if (!why.empty()) {
                failures.push_back(where + (firstPiece ? " (a first piece of " + Utf8(name) + "): " : ": ") + why);
                if (repair)
                    DeleteFileW(path.c_str());
            }
            continue;
        }
        std::wstring stored;
        int number = 0;
        // A piece is checked only by its time, against the versions of its exact name; its length
        // and bytes are not checked.
        if (ParsePieceName(entry.name, &stored, &number) && ExactNameOf(model, stored, &exact)) {
            if (!model.Find(exact, entry.time))
                failures.push_back(where + ": a piece last written at " + std::to_string(entry.time) +
                                   ", which no version of " + Utf8(exact) + " was");
            continue;
        }
        // This is reached only when ExactNameOf found no set stored under the name. Since the
        // source had the name, it must lie outside the code page, and no piece may carry it.
        if (ParsePieceName(entry.name, &stored, &number) && model.EverHad(stored)) {
            // ExactNameOf found no set stored under it: its own name is
            // outside the code page, and so no piece may carry it.
            failures.push_back(where + ": a piece under " + Utf8(stored) + ", which the code page cannot hold (its stand-in is " +
                               Utf8(StoredName(stored)) + ")");
            continue;
        }
        if (EndsWithNoCase(entry.name, L".$I$")) {
            // The 4 characters stripped are ".$I$", which leaves the name the set is stored under.
            const std::wstring base = entry.name.substr(0, entry.name.size() - 4);
            if (ExactNameOf(model, base, &exact)) {
                for (const std::string& why : SplitInfoFaults(path, base, exact))
                    failures.push_back(where + ": " + why);
                continue;
            }
            if (model.EverHad(base)) {
                failures.push_back(where + ": a split-information file under " + Utf8(base) +
                                   ", which the code page cannot hold");
                continue;
            }
        }
        // Anything of no known kind is a leftover, subject to the lambda's rules.
        leftover(relative, entry);
    }
    return failures;
}

// Files keep their facts and bytes, while folders keep only their facts. The map is keyed by the
// entry names as listed.
FolderState StateOf(const std::wstring& folder)
{
    FolderState state;
    for (const EntryFacts& entry : ListEntries(folder)) {
        EntryState& kept = state[entry.name];
        kept.facts = entry;
        if (!entry.folder)
            kept.bytes = ReadExactFile(folder + L"\\" + entry.name);
    }
    return state;
}

// If the entry is absent now, it is as before only if it was absent before too. Folders are
// compared by their facts alone.
bool AsBefore(const FolderState& before, const std::wstring& folder, const std::wstring& name)
{
    const auto was = before.find(name);
    EntryFacts now;
    if (!Facts(folder + L"\\" + name, &now))
        return was == before.end();
    if (was == before.end())
        return false;
    const EntryFacts& then = was->second.facts;
    return now.folder == then.folder && now.length == then.length && now.time == then.time &&
           now.attributes == then.attributes && (now.folder || ReadExactFile(folder + L"\\" + name) == was->second.bytes);
}

std::vector<std::string> CheckRestoredFolder(const std::wstring& folder, const FolderState& before,
                                             const DiskSet& disks, const SourceModel& model, const RestoreEnd& end)
{
    std::vector<std::string> failures;
    const std::string where = "restored " + Utf8(folder) + "\\";
    const std::vector<EntryFacts> entries = ListEntries(folder);
    // `wrote` is set when any file changed, appeared or vanished, whether it is present now or was
    // present before. It decides whether a work folder may remain.
    bool wrote = false;
    for (const EntryFacts& entry : entries)
        wrote = wrote || (!entry.folder && !AsBefore(before, folder, entry.name));
    for (const auto& was : before)
        wrote = wrote || (!was.second.facts.folder && !AsBefore(before, folder, was.first));
    for (const EntryFacts& entry : entries) {
        const std::wstring path = folder + L"\\" + entry.name;
        if (entry.folder) {
            // The program's own work folder: a run that was cut off leaves
            // it for the next run into the folder to remove.
            const bool work = entry.name.compare(0, 8, L"ZELTRA.$") == 0 && entry.name.find(L".{") != std::wstring::npos;
            // A work folder passes only when the run was cut off, or when the run ended by itself,
            // wrote nothing, and the folder was already there before.
            if (!work || (end.endedByItself && (wrote || !before.count(entry.name))))
                failures.push_back("leftover in the " + where + Utf8(entry.name) + " (a folder)");
            continue;
        }
        // An unchanged entry is the user's own or left by an earlier run, so it is not judged.
        if (AsBefore(before, folder, entry.name))
            continue;
        if (EndsWithNoCase(entry.name, L".$I$")) {
            failures.push_back("leftover in the " + where + Utf8(entry.name));
            continue;
        }
        if (model.EverHad(entry.name)) {
            const std::string why = ExactVersion(model, entry.name, path, entry, false);
            if (!why.empty())
                failures.push_back(where + Utf8(entry.name) + ": " + why);
            continue;
        }
        // Such a piece is copied like any other file of the disk, so its name is not judged.
        if (IsPieceOfEverName(model, entry.name))
            continue;  // a piece of another division is a file of the disk like any other
        std::wstring exact;
        if (ExactNameOf(model, entry.name, &exact)) {
            // A set is restored under its file's own name; its first piece
            // alone is never copied.
            failures.push_back(where + Utf8(entry.name) + ": the stand-in of " + Utf8(exact) +
                               " (a first piece, or a set restored under the name it was stored under)");
            continue;
        }
        // Any other new file must equal, by name, a file planted in the backup folder of some
        // disk.
        bool planted = false;
        for (size_t disk = 0; disk < disks.Count() && !planted; ++disk)
            for (const PlantedItem& item : disks[disk].planted)
                planted = planted || (!item.folder && item.path == disks.BackupRelative() + L"\\" + entry.name);
        if (!planted)
            failures.push_back(where + Utf8(entry.name) + " is no file of the disks");
    }
    for (const std::wstring& name : end.joined) {
        EntryFacts facts;
        if (!Facts(folder + L"\\" + name, &facts))
            failures.push_back(where + Utf8(name) + " was joined but is not there");
    }
    // A restore replaces a file, never removes one.
    for (const auto& was : before) {
        EntryFacts facts;
        if (!was.second.facts.folder && !Facts(folder + L"\\" + was.first, &facts))
            failures.push_back(where + Utf8(was.first) + " is gone");
    }
    auto describe = [](const EntryFacts& facts) {
        return std::to_string(facts.length) + " bytes of " + std::to_string(facts.time) + ", attributes " +
               std::to_string(facts.attributes);
    };
    // The fault reports the entry's facts before and after, or "absent" for either side.
    for (const std::wstring& name : end.keptAsBefore) {
        if (AsBefore(before, folder, name))
            continue;
        const auto was = before.find(name);
        EntryFacts now;
        failures.push_back(where + Utf8(name) + " is not as before the restore that ended early: it was " +
                           (was == before.end() ? "absent" : describe(was->second.facts)) + ", now " +
                           (Facts(folder + L"\\" + name, &now) ? describe(now) : "absent"));
    }
    // With Newer Only, a destination file later than the last of its name's versions must be left
    // untouched.
    if (end.newerOnly)
        for (const auto& was : before) {
            const std::vector<Version> versions = model.Versions(was.first);
            if (!was.second.facts.folder && !versions.empty() && was.second.facts.time > versions.back().time &&
                !AsBefore(before, folder, was.first))
                failures.push_back(where + Utf8(was.first) + ", newer than every version, was replaced with Newer Only");
        }
    return failures;
}
