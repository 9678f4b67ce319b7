// The copy engine: the copy choice for one file, the whole-file copy with
// the Newer Only rule, the dividing copy across disks and the join of a
// piece. It needs no window: it reaches the user only through its
// CopyOperator. The main dialog drives it, job by job and file by file.
#pragma once

#include <string>

#include "copy_operator.h"

class CopyEngine {
public:
    explicit CopyEngine(CopyOperator& person) : m_operator(person) {}

    // Takes the settings of a job and measures its destination: the
    // cluster size and the volume's largest file hold for the whole job.
    void StartJob(const char* destFolder, bool newerOnly);
    // Creates the destination folder's missing levels.
    void MakeDestFolder();
    // The end of a job, however it ended: removes the work folder of the
    // whole-file copies with anything a crash may have left in it.
    void EndJob();

    // How the copy of one file ended.
    enum class FileOutcome { Copied, Canceled, IoError, DividingQuit, NameNotDivisible };
    // Copies one file whole when it fits into the room on the destination
    // disk, else asks for another disk (prompt 1) and divides it. The paths
    // are exact (UTF-16): a file is copied whole under its exact name even
    // when the ANSI code page cannot hold it. Such a file is not divided:
    // the split-information file names pieces in the ANSI code page, which
    // could not name them (prompt 6, NameNotDivisible, nothing written).
    FileOutcome CopyOrDivide(const wchar_t* sourcePath, const wchar_t* destPath);

    // 0 when the file was copied or Newer Only skipped it; -1 after the
    // I/O-error prompt. The copy is written in the work folder and renamed
    // over the destination only when complete, stamped and flushed: a copy
    // that fails or is cut off leaves the previous copy as it was.
    int CopyOneFile(const wchar_t* sourcePath, const wchar_t* destPath);
    int CopyOneFile(const char* sourcePath, const char* destPath);
    // True when the destination exists and was last written no earlier than `lastWriteTime`.
    bool IsUpToDate(const wchar_t* path, long long lastWriteTime);
    // 0 when every piece was written; -1 when cancelled or failed (after its
    // prompt). Each piece gets its name only when it is complete.
    int DivideCopy(const char* sourcePath, const char* destPath);
    // Appends a piece to the joined file when the joined file is
    // `expectedLength` bytes long: 0 when appended ("Restored."); -1 after
    // prompt 4, 5 or 6. The joined file has its own name only once its last
    // piece is appended (see copy_engine_join.cpp).
    int RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength);
    // The join step of a restore: reads the split-information file, asks
    // for the disk of the next piece (prompt 3) and appends it to the file
    // of line 1 in the destination folder. True when it was appended;
    // `pieceName` then holds the piece's bare name.
    bool JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName);

private:
    // The work folder for whole-file copies into the folder of `destPath`.
    std::string MakeWorkFolder(const wchar_t* destPath);
    void RemoveWorkFolder();

    CopyOperator& m_operator;
    std::string m_workFolder;  // made in this job; empty when there is none
    bool m_bNewerOnly = false;
    std::string m_destFolder;
    long long m_clusterBytes = 0;
    long long m_fileSizeLimit = 0;
};
