// The whole-file copy with the Newer Only rule: the copy is written in the
// destination disk's work folder and takes the destination's name only
// when complete, stamped and flushed, so a copy that fails or is cut off
// leaves the previous copy as it was.
#pragma once

#include "copy_operator.h"
#include "destination_disk.h"
#include "folder_view.h"
#include "step_result.h"

class WholeFileCopy {
public:
    WholeFileCopy(DestinationDisk& dest, FolderView& source, CopyOperator& progress)
        : m_dest(dest), m_source(source), m_progress(progress)
    {
    }

    // Done, Skipped (Newer Only), or an I/O failure (prompt 6). A folder of
    // the destination's name is never an up-to-date copy: it is in the way.
    StepResult Copy(const char* sourcePath, const char* destPath, bool newerOnly);
    // True when the destination is a whole copy last written no earlier
    // than `lastWriteTime`: a file, without a split-information file beside
    // it (that makes it the first piece of a division).
    bool IsUpToDate(const char* destPath, long long lastWriteTime);

    // True when the destination's listing shows `name` as a whole copy
    // last written at `lastWrite` or later: with Newer Only such a file is
    // passed over without a file-system call of its own.
    bool ListingShowsUpToDate(const char* name, long long lastWrite);

private:
    // After a whole copy over what was the first piece of a division: its
    // split-information file would make the copy pass for a divided set,
    // and is removed; so is a set of the file under its stand-in, first
    // piece and all, which a restore would take for the file.
    void RemoveStaleSplitInfo(const char* sourcePath, const char* destPath);
    void RemoveDestFile(const std::string& path);

    DestinationDisk& m_dest;
    FolderView& m_source;
    CopyOperator& m_progress;
};
