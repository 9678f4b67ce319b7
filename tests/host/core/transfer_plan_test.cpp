// The size of every read of a transfer, over the cluster sizes that real
// volumes use (512 bytes on old floppies to 256 KiB on large exFAT sticks),
// at the edges of the reserve, of the cluster tail and of the FAT file-size
// limits.
#include <gtest/gtest.h>

#include "transfer_plan.h"

namespace {

const long long KiB = 1024;
const long long GiB = 1024 * 1024 * 1024;
const long long kFat32Limit = 4 * GiB - 1;

TEST(TransferPlanTest, NextRequest)
{
    struct Case {
        const char* what;
        TransferState state;
        long long expected;
    };
    const TransferKind kWhole = TransferKind::WholeFile, kPiece = TransferKind::Piece, kJoin = TransferKind::Join;
    const long long kNone = kNoFileSizeLimit;
    const Case cases[] = {
        // Plenty of room: full blocks, the last one the rest of the file.
        { "512 B clusters, roomy", { 10 * 1024 * KiB, 512, 0, 300 * KiB, kNone, kWhole }, kBlockBytes },
        { "4 KiB clusters, rest of the file", { 1024 * KiB, 4 * KiB, 65535, 100, kNone, kWhole }, 100 },
        { "nothing remains", { -8 * KiB, 4 * KiB, 5000, 0, kNone, kWhole }, kTransferDone },
        { "nothing remains, piece with room", { 8 * KiB, 4 * KiB, 5000, 0, kNone, kPiece }, kTransferDone },
        // The reserve's edge: the read never asks for more than the room.
        { "room of one byte", { 1, 32 * KiB, 0, 1000, kNone, kPiece }, 1 },
        { "room of one block", { 65535, 64 * KiB, 0, 200 * KiB, kNone, kPiece }, 65535 },
        { "room of one block and a byte", { 65536, 64 * KiB, 0, 200 * KiB, kNone, kPiece }, 65535 },
        // The room is gone: a division's piece ends, whatever the tail.
        { "piece, room exactly 0", { 0, 4 * KiB, 12345, 10 * KiB, kNone, kPiece }, kRoomUsedUp },
        { "piece, room below 0 (a folder took a cluster)", { -4 * KiB, 4 * KiB, 0, 10 * KiB, kNone, kPiece }, kRoomUsedUp },
        { "join, room 0", { 0, 512, 700, 1, kNone, kJoin }, kRoomUsedUp },
        { "join, room 0 and nothing left", { 0, 512, 700, 0, kNone, kJoin }, kTransferDone },
        { "piece, room 0 as the source ends: the next disk gets an empty piece", { 0, 4 * KiB, 8 * KiB, 0, kNone, kPiece }, kRoomUsedUp },
        // A whole-file copy may finish in the tail of its last cluster, but
        // never reads more than the buffer holds: 128 KiB clusters, a
        // 262,144-byte file after three blocks.
        { "128 KiB tail larger than a block", { 0, 128 * KiB, 3 * 65535, 262144 - 3 * 65535, kNone, kWhole }, 65535 },
        { "256 KiB tail larger than a block", { 0, 256 * KiB, 65535, 200 * KiB, kNone, kWhole }, 65535 },
        { "32 KiB tail holds the rest", { 0, 32 * KiB, 65535 + 1000, 100, kNone, kWhole }, 100 },
        { "64 KiB tail smaller than the rest", { 0, 64 * KiB, 65536 + 10, 70000, kNone, kWhole }, 64 * KiB - 10 },
        { "4 KiB tail when room is small", { 100, 4 * KiB, 1, 10000, kNone, kWhole }, 4 * KiB - 1 },
        { "no tail at a cluster boundary", { 0, 4 * KiB, 8 * KiB, 1, kNone, kWhole }, kRoomUsedUp },
        { "cluster size not known", { 0, 0, 5, 1, kNone, kWhole }, kRoomUsedUp },
        // FAT32 holds files of at most 4 GiB - 1 bytes.
        { "FAT32, 100 bytes below the limit", { 64 * GiB, 32 * KiB, kFat32Limit - 100, GiB, kFat32Limit, kPiece }, 100 },
        { "FAT32, at the limit", { 64 * GiB, 32 * KiB, kFat32Limit, GiB, kFat32Limit, kPiece }, kRoomUsedUp },
        { "FAT32, at the limit with a tail", { 64 * GiB, 32 * KiB, kFat32Limit, 1, kFat32Limit, kWhole }, kRoomUsedUp },
    };
    for (const Case& c : cases) {
        const long long request = NextRequest(c.state);
        EXPECT_EQ(c.expected, request) << c.what;
        EXPECT_TRUE(request == kTransferDone || request == kRoomUsedUp ||
                    (request >= 1 && request <= kBlockBytes && request <= static_cast<long long>(kBufferBytes)))
            << c.what;
    }
}

TEST(TransferPlanTest, EveryClusterSizeFinishesAFileThatFitsExactly)
{
    // A disk that holds the file rounded up to whole clusters plus the
    // reserve: the copy moves every byte and no read exceeds the buffer.
    for (const long long cluster : { 512LL, 4 * KiB, 32 * KiB, 64 * KiB, 128 * KiB, 256 * KiB }) {
        for (const long long length : { 1LL, cluster - 1, cluster, cluster + 1, 262144LL, 1000000LL }) {
            SCOPED_TRACE(testing::Message() << "cluster " << cluster << ", length " << length);
            const long long clusters = (length + cluster - 1) / cluster;
            long long freeBytes = (clusters + 2) * cluster;
            long long written = 0;
            for (int reads = 0; written < length; ++reads) {
                ASSERT_LT(reads, 100000);
                const TransferState state = { RoomLeft(freeBytes, cluster), cluster, written, length - written,
                                              kNoFileSizeLimit, TransferKind::WholeFile };
                const long long request = NextRequest(state);
                ASSERT_GE(request, 1);
                ASSERT_LE(request, kBlockBytes);
                const long long before = (written + cluster - 1) / cluster;
                written += request;
                freeBytes -= ((written + cluster - 1) / cluster - before) * cluster;
                ASSERT_GE(freeBytes, 2 * cluster) << "the reserve is kept";
            }
            EXPECT_EQ(length, written);
        }
    }
}

TEST(TransferPlanTest, LargestFileByFileSystem)
{
    EXPECT_EQ(4 * GiB - 1, LargestFileBytes("FAT32"));
    EXPECT_EQ(2 * GiB - 1, LargestFileBytes("FAT16"));
    EXPECT_EQ(2 * GiB - 1, LargestFileBytes("FAT12"));
    EXPECT_EQ(2 * GiB - 1, LargestFileBytes("FAT"));
    EXPECT_EQ(kNoFileSizeLimit, LargestFileBytes("NTFS"));
    EXPECT_EQ(kNoFileSizeLimit, LargestFileBytes("exFAT"));
    EXPECT_EQ(kNoFileSizeLimit, LargestFileBytes(""));
    EXPECT_EQ(kNoFileSizeLimit, LargestFileBytes(nullptr));
}

TEST(TransferPlanTest, FitsWholeKeepsTheRoomRuleAndTheVolumeLimit)
{
    EXPECT_TRUE(FitsWhole(100, 100, kNoFileSizeLimit));
    EXPECT_FALSE(FitsWhole(101, 100, kNoFileSizeLimit));
    EXPECT_TRUE(FitsWhole(0, 0, kNoFileSizeLimit));
    EXPECT_FALSE(FitsWhole(0, -1, kNoFileSizeLimit));
    EXPECT_TRUE(FitsWhole(kFat32Limit, 64 * GiB, kFat32Limit));
    EXPECT_FALSE(FitsWhole(5 * GiB, 64 * GiB, kFat32Limit));
    EXPECT_EQ(4096, RoomLeft(3 * 4096, 4096));
}

// After a piece ends, the next piece goes onto a disk only once the user
// has answered the disk-change prompt, and never onto the disk that holds
// the piece just written: a piece that stopped at a FAT32 stick's 4 GiB - 1
// limit leaves gigabytes of room behind it.
TEST(TransferPlanTest, TheNextPieceWaitsForAnotherDisk)
{
    struct Case {
        const char* what;
        NextDiskState disk;
        bool takes;
    };
    const long long kRoomy = 60 * GiB;
    const Case cases[] = {
        { "full disk, not asked yet", { 0, 0, 0, true }, false },
        { "FAT32 limit, room left, not asked yet", { 0, kRoomy, kRoomy, true }, false },
        { "FAT32 limit, OK without changing the stick", { 1, kRoomy, kRoomy, true }, false },
        { "an older copy's room, OK without changing the disk", { 1, 900 * KiB, 900 * KiB, true }, false },
        { "full disk, OK without changing it", { 1, 0, 0, true }, false },
        { "a fresh disk", { 1, 1400 * KiB, 1400 * KiB, false }, true },
        { "a fresh disk after a wrong one", { 2, 1400 * KiB, 1400 * KiB, false }, true },
        { "a full disk of another set", { 1, -4 * KiB, -4 * KiB, false }, false },
        { "a disk whose larger clusters leave no room", { 1, 40 * KiB, -24 * KiB, false }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.takes, TakesNextPiece(c.disk)) << c.what;
}

}  // namespace

// Prompt 2 answered without changing the disk is told by the split-
// information file just written there, never by the piece's time: FAT keeps
// a last-write time to two seconds, exFAT to 10 ms, so a piece of a source
// last written at an odd second bears another time on the disk than the
// source. On every file system the same disk is refused, and another disk
// (last week's, whose file of that name names another length) is taken.
TEST(TransferPlanTest, TheSameDiskIsKnownByItsSplitInfoOnEveryFileSystem)
{
    // Times in 100 ns units, as the file systems keep them.
    const long long kSourceTime = 13412345671234567LL;  // an odd second and a fraction
    const std::string justWritten = "BIG.DAT\nBIG.DAT.002\n2916352\nCRC32C 1A2B3C4D\nCRC32C 55667788 5000000\n";
    const std::string lastWeeks = "BIG.DAT\nBIG.DAT.002\n2899968\nCRC32C 0F0E0D0C\nCRC32C 01020304 4900000\n";
    struct Case {
        const char* fileSystem;
        long long timeStep;  // how finely it keeps a last-write time
        const std::string* infoInDrive;  // null: no split-information file there
        bool sameDisk;
    };
    const Case cases[] = {
        { "FAT", 20000000, &justWritten, true },    { "exFAT", 100000, &justWritten, true },
        { "NTFS", 1, &justWritten, true },          { "FAT", 20000000, &lastWeeks, false },
        { "exFAT", 100000, &lastWeeks, false },     { "FAT", 20000000, nullptr, false },
        { "exFAT", 100000, nullptr, false },
    };
    for (const Case& c : cases) {
        const long long pieceTimeOnDisk = (kSourceTime + c.timeStep - 1) / c.timeStep * c.timeStep;
        if (c.timeStep > 1)
            EXPECT_NE(kSourceTime, pieceTimeOnDisk) << c.fileSystem << ": a time rule would miss the same disk";
        EXPECT_EQ(c.sameDisk, HoldsFinishedPiece(justWritten, c.infoInDrive)) << c.fileSystem;
        const NextDiskState disk = { 1, 900 * KiB, 900 * KiB, HoldsFinishedPiece(justWritten, c.infoInDrive) };
        EXPECT_EQ(!c.sameDisk, TakesNextPiece(disk)) << c.fileSystem << " with room left on the disk";
    }
}
