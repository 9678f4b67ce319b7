// The size of every read of a transfer, over the cluster sizes that real
// volumes use (512 bytes on old floppies to 256 KiB on large exFAT sticks),
// at the edges of the reserve, of the cluster tail and of the FAT file-size
// limits; and the plan of a transfer on simulated disks: when the room is
// measured, and that every piece of a division keeps the length it has
// with a measure before every block.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "transfer_plan.h"

namespace {

const long long KiB = 1024;
const long long MiB = 1024 * KiB;
const long long GiB = 1024 * MiB;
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
        // Plenty of room: full blocks, the last one the rest of the file. A
        // piece's blocks are 65,535 bytes, a whole file's and a join's 256 KiB.
        { "512 B clusters, roomy", { 10 * MiB, 512, 0, 3 * MiB, kNone, kWhole }, kLargeBlockBytes },
        { "512 B clusters, roomy join", { 10 * MiB, 512, 0, 3 * MiB, kNone, kJoin }, kLargeBlockBytes },
        { "512 B clusters, roomy piece", { 10 * MiB, 512, 0, 3 * MiB, kNone, kPiece }, kBlockBytes },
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
        // 262,144-byte file after three blocks of 65,535.
        { "128 KiB tail holds the rest", { 0, 128 * KiB, 3 * 65535, 262144 - 3 * 65535, kNone, kWhole }, 262144 - 3 * 65535 },
        { "256 KiB tail smaller than the rest", { 0, 256 * KiB, 65535, 200 * KiB, kNone, kWhole }, 256 * KiB - 65535 },
        { "32 MiB tail (exFAT) larger than a block", { 0, 32 * MiB, 100, 40 * MiB, kNone, kWhole }, kLargeBlockBytes },
        { "a piece never uses the tail", { 0, 256 * KiB, 65535, 200 * KiB, kNone, kPiece }, kRoomUsedUp },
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
                    (request >= 1 && request <= BlockBytes(c.state.kind)))
            << c.what;
    }
}

// A disk as a transfer meets it: free space in whole clusters, taken by the
// file in work as it grows, by a cluster of the file system's own after
// every `ownClusterEvery` clusters of the file (0: never, as on FAT and
// tmpfs; ext2 with small blocks takes one for about every 256), and once
// by another program: `taken` bytes after `takenAfter` bytes were written.
struct SimDisk {
    long long cluster;
    long long freeClusters;
    long long ownClusterEvery = 0;
    long long takenAfter = 0;
    long long taken = 0;
    long long fileClusters = 0;
    long long bytesWritten = 0;
    long long measures = 0;

    long long Room()
    {
        ++measures;
        return RoomLeft(freeClusters * cluster, cluster);
    }
    // The file in work grows from `length` by `bytes`; false, and nothing
    // taken, when the disk cannot hold them (the write fails).
    bool Write(long long length, long long bytes)
    {
        const long long clusters = (length + bytes + cluster - 1) / cluster;
        long long more = clusters - fileClusters;
        if (ownClusterEvery > 0)
            more += clusters / ownClusterEvery - fileClusters / ownClusterEvery;
        if (more > freeClusters)
            return false;
        freeClusters -= more;
        fileClusters = clusters;
        const bool due = taken > 0 && bytesWritten < takenAfter;
        bytesWritten += bytes;
        if (due && bytesWritten >= takenAfter)
            freeClusters -= std::min(freeClusters, (taken + cluster - 1) / cluster);
        return true;
    }
};

enum class SimEnd { SourceDone, RoomUsedUp, WriteFailed };

// The transfer loop of the engine on a simulated disk; with `everyBlock`
// the room is measured before every block, as the engine did before it
// reckoned the room.
SimEnd SimTransfer(SimDisk& disk, TransferKind kind, long long& written, long long& remaining,
                   bool everyBlock = false)
{
    TransferPlan plan(kind, disk.cluster, kNoFileSizeLimit, written, remaining);
    for (;;) {
        if (everyBlock || plan.RoomNeeded())
            plan.SetRoom(disk.Room());
        const long long request = plan.NextRequest();
        if (request == kTransferDone)
            return SimEnd::SourceDone;
        if (request == kRoomUsedUp)
            return SimEnd::RoomUsedUp;
        EXPECT_TRUE(request >= 1 && request <= BlockBytes(kind) && request <= remaining);
        if (!disk.Write(written, request))
            return SimEnd::WriteFailed;
        plan.Moved(request);
        written = plan.Written();
        remaining = plan.Remaining();
    }
}

TEST(TransferPlanTest, EveryClusterSizeFinishesAFileThatFitsExactlyAndStopsAtTheReserve)
{
    // A disk that holds the file rounded up to whole clusters plus the
    // reserve: a whole-file copy moves every byte and keeps the reserve (a
    // join, which does not finish into a cluster's tail, may not). One
    // cluster more than the disk holds: the room runs out for both, never
    // a failed write, with the reserve still free.
    for (const long long cluster : { 512LL, 4 * KiB, 32 * KiB, 64 * KiB, 128 * KiB, 256 * KiB }) {
        for (const long long length :
             { 1LL, cluster - 1, cluster, cluster + 1, 262144LL, 1000000LL, 5 * MiB + 3, 70 * MiB + 1 }) {
            SCOPED_TRACE(testing::Message() << "cluster " << cluster << ", length " << length);
            const long long clusters = (length + cluster - 1) / cluster;
            SimDisk fits = { cluster, clusters + 2 };
            long long written = 0, remaining = length;
            EXPECT_EQ(SimEnd::SourceDone, SimTransfer(fits, TransferKind::WholeFile, written, remaining));
            EXPECT_EQ(length, written);
            EXPECT_EQ(2, fits.freeClusters);

            for (const TransferKind kind : { TransferKind::WholeFile, TransferKind::Join }) {
                SCOPED_TRACE(kind == TransferKind::Join ? "join" : "whole file");
                SimDisk tooSmall = { cluster, clusters + 1 };
                written = 0;
                remaining = length;
                EXPECT_EQ(SimEnd::RoomUsedUp, SimTransfer(tooSmall, kind, written, remaining));
                EXPECT_EQ(2, tooSmall.freeClusters);
                EXPECT_LT(written, length);
            }
        }
    }
}

// The reckoning holds where the file system takes clusters of its own, and
// where another program takes less than the margin meanwhile: the room runs
// out before a write could fail.
TEST(TransferPlanTest, TheRoomRunsOutBeforeAWriteFails)
{
    struct Case {
        const char* what;
        long long ownClusterEvery;
        long long takenAfter;
        long long taken;
    };
    const Case cases[] = {
        { "ext2-like, a block of its own per 256", 256, 0, 0 },
        { "ext2-like, a block of its own per 64", 64, 0, 0 },
        { "another program takes 512 KiB", 0, 3 * MiB, 512 * KiB },
        { "another program takes 512 KiB, ext2-like", 256, 50 * MiB, 512 * KiB },
    };
    for (const Case& c : cases) {
        for (const long long cluster : { 1 * KiB, 4 * KiB, 32 * KiB }) {
            SCOPED_TRACE(testing::Message() << c.what << ", cluster " << cluster);
            // Below kMeasureEveryBytes: the reckoning runs from the first measure to the reserve.
            SimDisk disk = { cluster, (60 * MiB + 300 * KiB) / cluster, c.ownClusterEvery, c.takenAfter, c.taken };
            long long written = 0, remaining = 200 * MiB;
            EXPECT_EQ(SimEnd::RoomUsedUp, SimTransfer(disk, TransferKind::WholeFile, written, remaining));
            // Filled to the reserve; a cluster of the file system's own may
            // take one of it, as it would with a measure before every block.
            EXPECT_LE(disk.freeClusters, 2);
            EXPECT_GE(disk.freeClusters, c.ownClusterEvery > 0 ? 1 : 2);
        }
    }
}

TEST(TransferPlanTest, FarFromTheReserveTheRoomIsSeldomMeasured)
{
    // 256 MiB onto a roomy disk: once at the start and once per 64 MiB.
    SimDisk disk = { 4 * KiB, GiB / (4 * KiB) };
    long long written = 0, remaining = 256 * MiB;
    EXPECT_EQ(SimEnd::SourceDone, SimTransfer(disk, TransferKind::WholeFile, written, remaining));
    EXPECT_EQ(256 * MiB, written);
    EXPECT_LE(disk.measures, 5);
}

// The lengths of the pieces of a division of `length` bytes over fresh
// disks of `disk`'s kind.
std::vector<long long> Pieces(const SimDisk& disk, long long length, bool everyBlock)
{
    std::vector<long long> pieces;
    long long remaining = length;
    while (pieces.size() < 1000) {
        SimDisk fresh = disk;
        long long written = 0;
        const SimEnd end = SimTransfer(fresh, TransferKind::Piece, written, remaining, everyBlock);
        pieces.push_back(written);
        if (end != SimEnd::RoomUsedUp) {
            EXPECT_EQ(SimEnd::SourceDone, end);
            break;
        }
    }
    return pieces;
}

// Every piece has the length a measure before every block gives it, over
// every cluster size, on disks with blocks of the file system's own and
// with another program writing meanwhile; also when the source ends just
// as a disk reaches its reserve (an empty last piece follows).
TEST(TransferPlanTest, EveryPieceKeepsItsLength)
{
    for (const long long cluster : { 512LL, 4 * KiB, 32 * KiB, 64 * KiB, 128 * KiB, 256 * KiB }) {
        for (const long long diskBytes : { 1474560LL, 10 * MiB + 7 * 4 * KiB, 100 * MiB }) {
            for (const long long ownClusterEvery : { 0LL, 256LL }) {
                for (const long long taken : { 0LL, cluster, 512 * KiB }) {
                    SCOPED_TRACE(testing::Message() << "cluster " << cluster << ", disk " << diskBytes
                                                    << ", own every " << ownClusterEvery << ", taken " << taken);
                    const SimDisk disk = { cluster, diskBytes / cluster, ownClusterEvery, diskBytes / 3, taken };
                    const long long length = diskBytes * 5 / 2 + 12345;
                    const std::vector<long long> before = Pieces(disk, length, true);
                    ASSERT_GE(before.size(), 3u);
                    EXPECT_EQ(before, Pieces(disk, length, false));
                    const std::vector<long long> exact = { before[0], 0 };
                    EXPECT_EQ(exact, Pieces(disk, before[0], true));
                    EXPECT_EQ(exact, Pieces(disk, before[0], false));
                }
            }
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

// A division across disks of different cluster sizes (a floppy of 512-byte
// clusters, sticks of 4 KiB and 32 KiB, an exFAT card of 128 KiB), each
// disk reckoned as the division reckons it: the disk put in at prompt 2 is
// measured with its own cluster size (and with the one of the disk just
// filled), and its piece ends where two of its own clusters are left. A
// disk with exactly that reserve free is refused as a full one, also when
// the smaller clusters of the disk before would leave it room. (Wine
// reports 4 KiB clusters for every volume, so only this reckoning can show
// disks of other sizes.)
TEST(TransferPlanTest, EachDiskOfADivisionKeepsTwoOfItsOwnClusters)
{
    const long long sizes[] = { 512, 4 * KiB, 32 * KiB, 128 * KiB };
    const long long diskBytes = 4 * MiB;
    const long long length = 2 * diskBytes + 12345;
    for (const long long first : sizes) {
        for (const long long later : sizes) {
            SCOPED_TRACE(testing::Message() << "first disk's clusters " << first << ", later disks' " << later);
            SimDisk disk = { first, diskBytes / first };
            long long remaining = length;
            long long piece = 0;
            ASSERT_EQ(SimEnd::RoomUsedUp, SimTransfer(disk, TransferKind::Piece, piece, remaining));
            EXPECT_EQ(2, disk.freeClusters);
            long long stored = piece;
            long long cluster = first;  // of the disk just filled
            for (int pieces = 1; remaining > 0 && pieces < 10; ++pieces) {
                // At prompt 2 the person first puts in a disk with only its
                // reserve free, then an empty one.
                int answers = 0;
                for (const long long freeClusters : { 2LL, diskBytes / later }) {
                    SimDisk next = { later, freeClusters };
                    const long long freeBytes = freeClusters * later;
                    const NextDiskState state = { ++answers, RoomLeft(freeBytes, cluster), RoomLeft(freeBytes, later),
                                                  false };
                    const bool takes = TakesNextPiece(state);
                    EXPECT_EQ(freeClusters > 2, takes) << "a disk with " << freeClusters << " clusters free";
                    if (!takes)
                        continue;
                    cluster = later;
                    piece = 0;
                    const SimEnd end = SimTransfer(next, TransferKind::Piece, piece, remaining);
                    EXPECT_GT(piece, 0);
                    EXPECT_EQ(end == SimEnd::RoomUsedUp ? 2 : (diskBytes - piece) / later, next.freeClusters);
                    stored += piece;
                    break;
                }
            }
            EXPECT_EQ(length, stored);
            EXPECT_EQ(0, remaining);
        }
    }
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
