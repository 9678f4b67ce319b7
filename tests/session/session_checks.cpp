#include "session_checks.h"

#include <windows.h>

#include "exact_files.h"
#include "piece_chain.h"

namespace {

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
    const Version* version = model.Find(name, facts.time);
    if (!version)
        return "last written at " + std::to_string(facts.time) + ", which no version of it was";
    if (prefixOnly ? facts.length > version->length : facts.length != version->length)
        return std::to_string(facts.length) + " bytes where its version of that time has " +
               std::to_string(version->length);
    const std::string bytes = ReadExactFile(path);
    const std::string expected = SourceModel::Bytes(*version);
    if (bytes.size() != static_cast<size_t>(facts.length) || expected.compare(0, bytes.size(), bytes) != 0)
        return "its bytes differ from its version of that time";
    return "";
}

bool IsPieceOfEverName(const SourceModel& model, const std::wstring& name)
{
    std::wstring divided;
    int number = 0;
    return ParsePieceName(name, &divided, &number) && model.EverHad(divided);
}

void Remove(const std::wstring& path, const EntryFacts& facts)
{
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
    auto leftover = [&](const std::wstring& relative, const EntryFacts& facts) {
        if (!leftoversCount || disks.IsPlanted(disk, relative))
            return;
        failures.push_back("leftover on " + diskName + ": " + Utf8(relative) + (facts.folder ? " (a folder)" : ""));
        if (repair)
            Remove(root + L"\\" + relative, facts);
    };
    for (const EntryFacts& entry : ListEntries(root))
        if (entry.name != L"BACKUP")
            leftover(entry.name, entry);
    for (const EntryFacts& entry : ListEntries(root + L"\\BACKUP"))
        if (entry.name != L"2026")
            leftover(L"BACKUP\\" + entry.name, entry);

    const std::wstring folder = disks.BackupFolder(disk);
    for (const EntryFacts& entry : ListEntries(folder)) {
        const std::wstring relative = std::wstring(kBackupFolder) + L"\\" + entry.name;
        const std::wstring path = folder + L"\\" + entry.name;
        if (disks.IsPlanted(disk, relative))
            continue;
        if (entry.folder) {
            leftover(relative, entry);
            continue;
        }
        if (model.EverHad(entry.name)) {
            EntryFacts info;
            const bool firstPiece = Facts(path + L".$I$", &info);
            const std::string why = ExactVersion(model, entry.name, path, entry, firstPiece);
            if (!why.empty()) {
                failures.push_back(diskName + ":\\" + Utf8(relative) + (firstPiece ? " (a first piece): " : ": ") + why);
                if (repair)
                    DeleteFileW(path.c_str());
            }
            continue;
        }
        std::wstring divided;
        int number = 0;
        if (ParsePieceName(entry.name, &divided, &number) && model.EverHad(divided)) {
            if (!model.Find(divided, entry.time))
                failures.push_back(diskName + ":\\" + Utf8(relative) + ": a piece last written at " +
                                   std::to_string(entry.time) + ", which no version of " + Utf8(divided) + " was");
            continue;
        }
        if (EndsWithNoCase(entry.name, L".$I$") && model.EverHad(entry.name.substr(0, entry.name.size() - 4)))
            continue;
        leftover(relative, entry);
    }
    return failures;
}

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
            if (!work || (end.endedByItself && (wrote || !before.count(entry.name))))
                failures.push_back("leftover in the " + where + Utf8(entry.name) + " (a folder)");
            continue;
        }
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
        if (IsPieceOfEverName(model, entry.name))
            continue;  // a piece of another division is a file of the disk like any other
        bool planted = false;
        for (size_t disk = 0; disk < disks.Count() && !planted; ++disk)
            for (const PlantedItem& item : disks[disk].planted)
                planted = planted || (!item.folder && item.path == std::wstring(kBackupFolder) + L"\\" + entry.name);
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
    for (const std::wstring& name : end.keptAsBefore) {
        if (AsBefore(before, folder, name))
            continue;
        const auto was = before.find(name);
        EntryFacts now;
        failures.push_back(where + Utf8(name) + " is not as before the restore that ended early: it was " +
                           (was == before.end() ? "absent" : describe(was->second.facts)) + ", now " +
                           (Facts(folder + L"\\" + name, &now) ? describe(now) : "absent"));
    }
    if (end.newerOnly)
        for (const auto& was : before) {
            const std::vector<Version> versions = model.Versions(was.first);
            if (!was.second.facts.folder && !versions.empty() && was.second.facts.time > versions.back().time &&
                !AsBefore(before, folder, was.first))
                failures.push_back(where + Utf8(was.first) + ", newer than every version, was replaced with Newer Only");
        }
    return failures;
}
