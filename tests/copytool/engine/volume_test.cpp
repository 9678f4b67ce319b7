// The test volumes themselves: real tmpfs disks in drive A:, changed while
// a message box of this process waits, as a person changes a floppy.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "dialog_driver.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

struct DriveFigures {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
};

DriveFigures Figures(const char* root)
{
    DriveFigures f;
    EXPECT_TRUE(GetDiskFreeSpaceW(Wide(root).c_str(), &f.sectorsPerCluster, &f.bytesPerSector, &f.freeClusters, &f.totalClusters));
    return f;
}

TEST(VolumeTest, DiskChangedWhileABoxWaitsIsSeenByThisProcess)
{
    ASSERT_TRUE(CreateDisk("volume_one", kFloppy));
    ASSERT_TRUE(CreateDisk("volume_two", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "volume_one"));

    DriveFigures empty = Figures("A:\\");
    EXPECT_EQ(8u, empty.sectorsPerCluster);
    EXPECT_EQ(512u, empty.bytesPerSector);
    EXPECT_EQ(360u, empty.freeClusters);

    WriteBytes("A:\\ONE.DAT", PatternBytes(5000));
    EXPECT_EQ(358u, Figures("A:\\").freeClusters);  // 5,000 bytes take two 4,096-byte clusters

    {
        BoxAnswerer answerer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "volume_two")); });
        MessageBoxW(nullptr, L"change the disk", L"test", MB_OKCANCEL);
    }
    EXPECT_FALSE(PathExists("A:\\ONE.DAT"));
    EXPECT_EQ(360u, Figures("A:\\").freeClusters);
    WriteBytes("A:\\TWO.DAT", "two");

    ASSERT_TRUE(InsertDisk('a', "volume_one"));
    EXPECT_EQ(PatternBytes(5000), ReadBytes("A:\\ONE.DAT"));
    EXPECT_FALSE(PathExists("A:\\TWO.DAT"));
    EXPECT_EQ(358u, Figures("A:\\").freeClusters);

    // Re-creating a disk empties it.
    ASSERT_TRUE(EjectDisk('a'));
    ASSERT_TRUE(CreateDisk("volume_one", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "volume_one"));
    EXPECT_FALSE(PathExists("A:\\ONE.DAT"));
}

TEST(VolumeTest, ScriptFailuresAreReported)
{
    EXPECT_FALSE(InsertDisk('a', "no_such_disk"));
    EXPECT_FALSE(CreateDisk("bad/name", 4096));
}

// A slow disk is read at its rate, whichever way this machine limits it
// (ZELTRA_SLOWDISK forces one: blkio, io or fuse), and holds its file whole.
TEST(VolumeTest, ASlowDiskIsReadAtItsRate)
{
    const DWORD bytes = 4 * 1024 * 1024;
    const DWORD rate = 2 * 1024 * 1024;
    ASSERT_TRUE(CreateSlowDisk("volume_slow", "SLOW.DAT", bytes, rate));
    ASSERT_TRUE(InsertDisk('s', "volume_slow"));
    const HANDLE file = CreateFileW(L"S:\\SLOW.DAT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    std::vector<char> block(256 * 1024);
    DWORD total = 0;
    const DWORD start = GetTickCount();
    for (DWORD got = 0; ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0;)
        total += got;
    const DWORD elapsed = GetTickCount() - start;
    CloseHandle(file);
    EXPECT_EQ(bytes, total);
    // 2 s at the rate; a little less allows for a first burst the limit lets through.
    EXPECT_GE(elapsed, 1500u) << "read in " << elapsed << " ms";
}

}  // namespace
