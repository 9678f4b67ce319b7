// The one transfer of the copy engine, under the whole-file copy, every
// piece of a dividing copy and the join: read a block, write it, reckon
// the room left (measuring it where the reckoning cannot vouch for it) and
// decide the next block (transfer_plan.h), until the source's bytes are all
// moved or the destination disk has no room left.
#pragma once

#include "copy_operator.h"
#include "crc32c.h"
#include "file.h"
#include "transfer_plan.h"

enum class TransferEnd { SourceDone, RoomUsedUp };

struct TransferTarget {
    CFile& file;              // open for writing, positioned where the bytes go
    const char* path;         // its path, for a free-space query the handle cannot answer
    long long clusterBytes;   // cluster size of its disk
    long long fileSizeLimit;  // largest file its volume holds
    TransferKind kind;
    long long written;        // bytes already in the file; grows with the transfer
    Crc32c* checksum = nullptr;  // when given, takes in every byte moved
    CopyOperator* progress = nullptr;  // when given, told of every block moved
};

// Moves up to `remaining` bytes from `source` to the target, in blocks of
// at most BlockBytes(target.kind) (a piece's exactly as planned);
// `remaining` and `target.written` follow what was written. Read and write
// failures throw CFileException, and so does a source that ends before its
// `remaining` bytes: a short copy is never a success. A whole file or a
// join whose write the disk cannot take (another program took the room
// since it was measured) ends as RoomUsedUp, as if the measure had found
// it: its file is then incomplete, and is not kept. A piece's write
// failure throws. A large source is read ahead (see read_ahead.h); when
// the transfer returns, but for a write the disk could not take, the
// source stands right after what was written.
TransferEnd Transfer(CFile& source, long long& remaining, TransferTarget& target);

// Adds the bytes of `file` from where it stands to its end to `checksum`,
// telling `progress` (when given) of every block read. Read failures throw
// CFileException.
void AddToChecksum(CFile& file, Crc32c& checksum, CopyOperator* progress = nullptr);
