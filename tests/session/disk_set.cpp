/*
 * Keeps the session's six disks and the items the user left on each. Format makes a disk anew and
 * uses the session's random engine to choose which items go on it. Plant writes those items
 * through the disk's folder under Z:, and PlantedDifferences later compares each item with what is
 * there. The per-disk list of planted items is the record all three share, so a disk must be
 * formatted before it is checked. Insert and Format keep m_inDrive, the disk that drive A: shows.
 */
#include "disk_set.h"

#include <cstdlib>

#include "exact_files.h"
#include "source_model.h"
#include "volumes.h"

const wchar_t kBackupParent[] = L"BACKUP";

namespace {

// Fixed base time for the user's items: Format adds 100 seconds per disk index and a small offset
// per item, so disk 2's NOTES.TXT is stamped 1500000200 and its USER.TXT 1500000201.
const long long kUserTime = 1500000000;

PlantedItem File(const std::wstring& path, const std::string& disk, long long time)
{
    PlantedItem item;
    item.path = path;
    // The bytes name both the path and the disk, so a file moved to another path or copied from
    // another disk no longer matches in PlantedDifferences.
    item.bytes = "the user's own " + Utf8(path) + " on " + disk + "\r\n";
    item.time = time;
    return item;
}

PlantedItem Folder(const std::wstring& path, long long time, bool timeKept)
{
    PlantedItem item;
    item.path = path;
    item.folder = true;
    item.time = time;
    item.timeKept = timeKept;
    return item;
}

}  // namespace

DiskSet::DiskSet()
{
    // Four floppies at indices 0 to 3, then the roomy disk at 4 and the full one at 5; Roomy and
    // Full find the last two by their kind.
    for (int floppy = 1; floppy <= 4; ++floppy)
        m_disks.push_back({ "ses_f" + std::to_string(floppy), DiskKind::Floppy, kFloppy, {} });
    m_disks.push_back({ "ses_big", DiskKind::Roomy, 4 * 1024 * 1024, {} });
    m_disks.push_back({ "ses_full", DiskKind::Full, kFloppy, {} });
}

size_t DiskSet::Roomy() const
{
    // Linear search by kind; kNone only when no disk has that kind.
    for (size_t disk = 0; disk < m_disks.size(); ++disk)
        if (m_disks[disk].kind == DiskKind::Roomy)
            return disk;
    return kNone;
}

size_t DiskSet::Full() const
{
    for (size_t disk = 0; disk < m_disks.size(); ++disk)
        if (m_disks[disk].kind == DiskKind::Full)
            return disk;
    return kNone;
}

std::wstring DiskSet::Root(size_t disk) const
{
    const char* root = std::getenv("VOLUME_ROOT");
    // With VOLUME_ROOT unset this gives Z:/disks/NAME; with it set to /mnt/v it gives
    // Z:/mnt/v/disks/ses_f1, and the loop below turns each slash into a backslash.
    std::wstring path = L"Z:" + WideFromUtf8(std::string(root ? root : "") + "/disks/" + m_disks[disk].name);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

::testing::AssertionResult DiskSet::Format(size_t disk, std::mt19937& random)
{
    Disk& d = m_disks[disk];
    if (m_inDrive == disk)
        m_inDrive = kNone;  // a new file system: the drive no longer shows it
    // The floppies can fail as a worn disk or a pulled stick does (Fail).
    const ::testing::AssertionResult created =
        d.kind == DiskKind::Floppy && FailingDisksAvailable() ? CreateFailingDisk(d.name, d.bytes)
                                                               : CreateDisk(d.name, d.bytes);
    if (!created)
        return created;
    // What the user keeps on a disk: a note at the root, and in the backup
    // folder a file of their own, a folder and a file that look like the
    // program's work names, and now and then a folder named like a source
    // file, last written in the future.
    const long long time = kUserTime + static_cast<long long>(disk) * 100;
    // The list is rebuilt on every format, so items from an earlier format are no longer checked.
    d.planted.clear();
    d.planted.push_back(File(L"NOTES.TXT", d.name, time));
    // The full disk always gets the backup folder, the others with chance 0.6; without it,
    // NOTES.TXT is the only item.
    const bool withFolder = d.kind == DiskKind::Full || Chance(random, 0.6);
    if (withFolder) {
        const std::wstring backupFolder = BackupRelative();
        // BACKUP and its leaf have timeKept false because the program writes into them; the two
        // future-stamped folders below keep timeKept true, so their times are checked.
        d.planted.push_back(Folder(kBackupParent, time, false));
        d.planted.push_back(Folder(backupFolder, time, false));
        if (Chance(random, 0.7))
            d.planted.push_back(File(backupFolder + L"\\USER.TXT", d.name, time + 1));
        if (Chance(random, 0.2)) {
            d.planted.push_back(Folder(backupFolder + L"\\ZELTRA.$W$", time + 2, false));
            d.planted.push_back(File(backupFolder + L"\\ZELTRA.$W$\\KEEP.TXT", d.name, time + 3));
        }
        if (Chance(random, 0.2))
            d.planted.push_back(File(backupFolder + L"\\MINE.$W$", d.name, time + 4));
        if (d.kind == DiskKind::Floppy && Chance(random, 0.1)) {
            d.planted.push_back(Folder(backupFolder + L"\\README", 2000000000, true));
            d.planted.push_back(File(backupFolder + L"\\README\\PLAN.TXT", d.name, time + 5));
        }
        if (d.kind == DiskKind::Floppy && Chance(random, 0.1)) {
            // The same for a name the code page cannot hold (한.bin).
            d.planted.push_back(Folder(backupFolder + L"\\\uD55C.bin", 2000000000, true));
            d.planted.push_back(File(backupFolder + L"\\\uD55C.bin\\PLAN.TXT", d.name, time + 6));
        }
    }
    try {
        // The exact-file helpers throw std::runtime_error; the catch below turns that into a
        // failed assertion that names the disk.
        Plant(disk);
        if (d.kind == DiskKind::Full) {
            // Measured through drive B:, which shows the disk's own free space.
            const ::testing::AssertionResult inserted = InsertDisk('b', d.name);
            if (!inserted)
                return inserted;
            // The filler is sized one cluster short of the space left after planting: with ten
            // clusters free it takes nine, which leaves one cluster, below the two the check after
            // it allows.
            PlantedItem filler = File(L"FILLER.BIN", d.name, time + 7);
            filler.bytes.resize(static_cast<size_t>(FreeBytes("B:\\") - kCluster), 'F');
            d.planted.push_back(filler);
            // This writes every item again, not only the filler.
            Plant(disk);
            if (FreeBytes("B:\\") >= 2 * kCluster)
                return ::testing::AssertionFailure() << d.name << " still has " << FreeBytes("B:\\") << " bytes free";
        }
    } catch (const std::exception& failure) {
        return ::testing::AssertionFailure() << "planting on " << d.name << ": " << failure.what();
    }
    return ::testing::AssertionSuccess();
}

void DiskSet::Plant(size_t disk)
{
    const std::wstring root = Root(disk);
    for (const PlantedItem& item : m_disks[disk].planted) {
        const std::wstring path = root + L"\\" + item.path;
        EntryFacts facts;
        // An entry of the other kind is removed first, because MakeExactFolder accepts any
        // existing entry of that name and WriteExactFile cannot replace a folder.
        if (Facts(path, &facts) && facts.folder != item.folder) {
            if (facts.folder)
                RemoveExactTree(path);
            else
                DeleteExact(path);
        }
        if (item.folder)
            MakeExactFolder(path, item.time);
        else
            WriteExactFile(path, item.bytes, item.time);
    }
    // Folder times last: writing into a folder stamps it.
    for (auto item = m_disks[disk].planted.rbegin(); item != m_disks[disk].planted.rend(); ++item)
        if (item->folder)
            SetExactTime(root + L"\\" + item->path, item->time);
}

::testing::AssertionResult DiskSet::Fail(size_t disk, const std::string& fault)
{
    // Only a floppy can take a fault, and only where failing disks are available; the roomy and
    // full disks always refuse.
    if (m_disks[disk].kind != DiskKind::Floppy || !FailingDisksAvailable())
        return ::testing::AssertionFailure() << m_disks[disk].name << " cannot fail";
    return SetFault(m_disks[disk].name, fault);
}

::testing::AssertionResult DiskSet::Insert(size_t disk)
{
    const ::testing::AssertionResult inserted = InsertDisk('a', m_disks[disk].name);
    // m_inDrive changes only on success, so after a failed insert it still names the disk it named
    // before.
    if (inserted)
        m_inDrive = disk;
    return inserted;
}

bool DiskSet::IsPlanted(size_t disk, const std::wstring& path) const
{
    for (const PlantedItem& item : m_disks[disk].planted)
        if (item.path == path)
            return true;
    return false;
}

std::vector<std::string> DiskSet::PlantedDifferences(size_t disk, bool repair)
{
    std::vector<std::string> failures;
    const std::wstring root = Root(disk);
    for (const PlantedItem& item : m_disks[disk].planted) {
        const std::string where = m_disks[disk].name + ":\\" + Utf8(item.path);
        EntryFacts facts;
        // At most one failure per item: the first check that fails is reported, in the order
        // present, kind, time (only where timeKept), bytes (files only).
        if (!Facts(root + L"\\" + item.path, &facts))
            failures.push_back("user's item " + where + " is gone");
        else if (facts.folder != item.folder)
            failures.push_back("user's item " + where + " is no longer a " + (item.folder ? "folder" : "file"));
        else if (item.timeKept && facts.time != item.time)
            failures.push_back("user's item " + where + " was stamped " + std::to_string(facts.time));
        else if (!item.folder && ReadExactFile(root + L"\\" + item.path) != item.bytes)
            failures.push_back("user's file " + where + " was changed");
    }
    // Repair replants every item on the disk, not only those that differed, so the next check
    // starts again from the user's state.
    if (repair && !failures.empty())
        Plant(disk);
    return failures;
}
