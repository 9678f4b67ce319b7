// The bytes of a source file copied into a new file of a work folder: the
// step a whole-file copy and a restore's first piece share. The copy has
// no name of its own until its owner gives it one; a copy its owner does
// not keep is removed through its handle (the disk may have been changed).
#pragma once

#include <string>

#include "copy_operator.h"
#include "crc32c.h"
#include "file.h"
#include "transfer.h"

class WorkCopy {
public:
    WorkCopy() = default;
    ~WorkCopy();
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    // Opens the source exclusively and creates `workPath`: the creation
    // fails while the source is held, so a copy of a file onto itself never
    // truncates it. False when either cannot be (nothing is left behind).
    // On failure, `error` (when given) says which file and why; an empty
    // `workPath` (no work folder) fails with no error of the system's.
    bool Open(const char* sourcePath, const std::string& workPath, CFileException* error = nullptr);
    // Moves every byte of the source into the copy and flushes it:
    // RoomUsedUp when the disk filled meanwhile (the copy is then not
    // kept). `destPath` is the copy's own path-to-be, for free-space queries.
    // Read and write failures throw CFileException.
    TransferEnd MoveBytes(const char* destPath, long long clusterBytes, long long fileSizeLimit, TransferKind kind,
                          Crc32c* checksum, CopyOperator* progress);
    // The copy is kept: the source is closed, the copy left open for its
    // owner to stamp and name.
    void Keep();

    CFile source;
    CFile copy;

private:
    bool m_kept = false;
};
