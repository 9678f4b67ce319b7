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

    // How the copy of one file ended.
    enum class FileOutcome { Copied, Canceled, IoError, DividingQuit };
    // Copies one file whole when it fits into the room on the destination
    // disk, else asks for another disk (prompt 1) and divides it.
    FileOutcome CopyOrDivide(const char* sourcePath, const char* destPath);

    // 0 when the file was copied or Newer Only skipped it; -1 after the
    // I/O-error prompt. A copy that fails leaves no partial file.
    int CopyOneFile(const char* sourcePath, const char* destPath);
    // True when the destination exists and was last written no earlier than `lastWriteTime`.
    bool IsUpToDate(const char* path, long long lastWriteTime);
    // 0 when every piece was written; -1 when cancelled or failed (after its prompt).
    int DivideCopy(const char* sourcePath, const char* destPath);
    // Appends a piece to the joined file when the joined file is
    // `expectedLength` bytes long: 0 when appended ("Restored."); -1 after
    // prompt 4, 5 or 6.
    int RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength);
    // The join step of a restore: reads the split-information file, asks
    // for the disk of the next piece (prompt 3) and appends it to the file
    // of line 1 in the destination folder. True when it was appended;
    // `pieceName` then holds the piece's bare name.
    bool JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName);

private:
    CopyOperator& m_operator;
    bool m_bNewerOnly = false;
    std::string m_destFolder;
    long long m_clusterBytes = 0;
    long long m_fileSizeLimit = 0;
};
