// The user's disks: a rotating set of floppies, one roomier disk and one
// that is full. Each disk holds items the user put there, which the
// program must never touch. A disk is also read, wherever it is, through
// its own folder under Z: (VOLUME_ROOT/disks/NAME).
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

enum class DiskKind { Floppy, Roomy, Full };

struct PlantedItem {
    std::wstring path;  // below the disk's root
    bool folder = false;
    std::string bytes;  // of a file
    long long time = 0;
    bool timeKept = true;  // false for folders the program writes into
};

struct Disk {
    std::string name;
    DiskKind kind;
    long long bytes;
    std::vector<PlantedItem> planted;
};

// Where the backups go on every disk, below its root: BACKUP and in it
// the leaf the session chose (L"2026" unless told otherwise).
extern const wchar_t kBackupParent[];  // L"BACKUP"

class DiskSet {
public:
    static const size_t kNone = static_cast<size_t>(-1);

    DiskSet();
    // Chooses the backup folder's leaf; before the first Format.
    void SetBackupLeaf(const std::wstring& leaf) { m_leaf = leaf; }
    const std::wstring& BackupLeaf() const { return m_leaf; }
    // The backup folder below a disk's root ("BACKUP\\2026"), and as the
    // person types it, in drive A: ("A:\\BACKUP\\2026").
    std::wstring BackupRelative() const { return std::wstring(kBackupParent) + L"\\" + m_leaf; }
    std::wstring BackupDest() const { return L"A:\\" + BackupRelative(); }
    size_t Count() const { return m_disks.size(); }
    const Disk& operator[](size_t disk) const { return m_disks[disk]; }
    size_t Roomy() const;
    size_t Full() const;
    size_t InDrive() const { return m_inDrive; }

    // A freshly formatted disk with the user's items put back on it, some
    // chosen at random; the full disk is filled to less than two clusters.
    ::testing::AssertionResult Format(size_t disk, std::mt19937& random);
    // Puts the disk into drive A:.
    ::testing::AssertionResult Insert(size_t disk);
    // From now on the floppy `disk` fails as `fault` says (SetFault,
    // volumes.h), wherever it is, until "clear". The floppies are plain
    // disks, which cannot fail, where FailingDisksAvailable() is false.
    ::testing::AssertionResult Fail(size_t disk, const std::string& fault);

    // The disk's root and its backup folder, through Z: (no trailing backslash).
    std::wstring Root(size_t disk) const;
    std::wstring BackupFolder(size_t disk) const { return Root(disk) + L"\\" + BackupRelative(); }
    // True for a planted item's path (below the root) on that disk.
    bool IsPlanted(size_t disk, const std::wstring& path) const;
    // What no longer is as the user left it on the disk; with `repair`,
    // the items are put back so that one fault is reported once.
    std::vector<std::string> PlantedDifferences(size_t disk, bool repair);

private:
    void Plant(size_t disk);

    std::vector<Disk> m_disks;
    size_t m_inDrive = kNone;
    std::wstring m_leaf = L"2026";
};
