// The arithmetic every transfer rests on: the room left on a disk, the size
// of the next read, and the largest file a volume can hold. Pure functions,
// portable: no windows.h.
#pragma once

#include <string>

// Data moves in blocks of at most 65,535 bytes through a 65,536-byte buffer.
const long long kBlockBytes = 65535;
const unsigned kBufferBytes = 65536;

// No volume limit on the size of one file (NTFS, exFAT and others).
const long long kNoFileSizeLimit = 0x7FFFFFFFFFFFFFFFLL;

// Every space decision keeps two clusters of the disk free: the split-
// information file of a dividing copy goes into them.
inline long long RoomLeft(long long freeBytes, long long clusterBytes)
{
    return freeBytes - 2 * clusterBytes;
}

// The largest file a volume of this file system holds: FAT12/16 2 GiB - 1,
// FAT32 4 GiB - 1, any other kNoFileSizeLimit. `fileSystem` is the name the
// volume reports ("FAT32", "NTFS", ...); null or empty counts as no limit.
long long LargestFileBytes(const char* fileSystem);

// Whether a file of `length` bytes can be copied whole onto a disk with
// `room` bytes left whose volume holds files of at most `fileSizeLimit`.
inline bool FitsWhole(long long length, long long room, long long fileSizeLimit)
{
    return room - length >= 0 && length <= fileSizeLimit;
}

enum class TransferKind {
    // A whole-file copy may finish into the unused tail of the cluster its
    // last block began: that takes no free space.
    WholeFile,
    // A piece of a division ends where the room ends, so that every disk
    // keeps its reserve; a source that ends just there still gets a next
    // (empty) piece.
    Piece,
    // Appending to a joined file ends where the room ends.
    Join,
};

// What one destination file of a transfer has met so far.
struct TransferState {
    long long room;           // free bytes less the two-cluster reserve, measured now
    long long clusterBytes;   // cluster size of the destination (0 when not known)
    long long written;        // bytes already in this destination file
    long long remaining;      // bytes of the source still to move
    long long fileSizeLimit;  // largest file the destination volume holds
    TransferKind kind;
};

// The next read of a transfer, in bytes: 1 to kBlockBytes; kTransferDone
// when nothing remains; kRoomUsedUp when data remain but neither the disk's
// room (nor, for a whole file, the cluster tail) nor the volume's file-size
// limit leaves space for another byte. A piece's disk counts as used up as
// soon as its room is gone, even when the source has just ended with it.
const long long kTransferDone = 0;
const long long kRoomUsedUp = -1;
long long NextRequest(const TransferState& state);

// Whether the disk in the drive still holds the piece just finished, told
// by what is on it, never by a time stamp (FAT keeps times to two seconds,
// exFAT to 10 ms): the split-information file written beside the piece,
// `written`, found there byte for byte (`found`, null when there is none).
// It names the next piece and holds the length and checksum of the data so
// far, so no other disk holds the same unless it holds this same piece.
inline bool HoldsFinishedPiece(const std::string& written, const std::string* found)
{
    return found != nullptr && !written.empty() && *found == written;
}

// The disk in the drive after a piece of a division has ended, as the
// disk-change prompt's answers leave it.
struct NextDiskState {
    int answers;                // answers to the disk-change prompt since the piece ended
    long long roomByOldCluster; // room measured with the cluster size of the disk just filled
    long long room;             // room measured with the disk's own cluster size
    bool holdsFinishedPiece;    // it holds the piece just written: the same disk
};

// Whether the next piece goes onto this disk. The user is always asked
// once: a piece can end with room left on its disk (at the volume's file
// size limit, or when it took the place of an older, larger copy), and the
// next piece must never follow it onto the same disk.
inline bool TakesNextPiece(const NextDiskState& disk)
{
    return disk.answers > 0 && disk.roomByOldCluster > 0 && disk.room > 0 && !disk.holdsFinishedPiece;
}
