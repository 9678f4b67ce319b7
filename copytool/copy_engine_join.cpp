// Joining: appending one piece of a divided file to the joined file, after
// checking that the joined file has the length the split-information file
// expects; and the join step of a restore run around it.
#include "copy_engine.h"

#include "disk_measures.h"
#include "file.h"
#include "path_compose.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_file.h"
#include "split_info_format.h"
#include "transfer.h"
#include "work_names.h"

namespace {

// True when the piece's folder holds a split-information file: more
// pieces follow on further disks.
bool MorePiecesFollow(const char* piecePath)
{
    const PathParts parts = SplitPath(piecePath);
    return !FirstFileName(parts.drive + parts.folder + "*.$I$").empty();
}

bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int CopyEngine::RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength)
{
    m_operator.ShowStatus("");
    // A joined file is built under its work name and gets its own name
    // only with its last piece: a restore that was cancelled, failed or cut
    // off leaves no file of the joined name to pass for the whole file, and
    // run again it copies the first piece afresh and starts over. The first
    // join starts from the first piece's copy under the joined name; later
    // joins of the chain find only the work file.
    const std::string workPath = WorkPathBeside(joinedPath);
    const bool continuing = !Exists(joinedPath) && Exists(workPath.c_str());
    const char* const joinedNow = continuing ? workPath.c_str() : joinedPath;

    CFileStatus savedStatus;
    const bool haveStatus = CFile::GetStatus(joinedNow, savedStatus);
    const long long cluster = GetClusterBytes(joinedPath);
    {
        CFile joined;
        if (!haveStatus || !joined.Open(joinedNow, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) {
            m_operator.AskOperator(PromptKind::FileIoError);
            return -1;
        }
        long long length = -1;
        try {
            length = joined.SeekToEnd();
        } catch (const CFileException&) {
        }
        joined.Abort();
        if (length != expectedLength) {
            m_operator.AskOperator(length < 0 ? PromptKind::FileIoError : PromptKind::JoinPositionWrong);
            return -1;
        }
    }
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    if (!continuing && !MoveFileExA(joinedPath, workPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        piece.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }

    CFile joined;
    TransferEnd end = TransferEnd::SourceDone;
    bool failed = false;
    try {
        if (!joined.Open(workPath.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary))
            throw CFileException(CFileException::generic, GetLastError(), workPath.c_str());
        const long long joinedLength = joined.SeekToEnd();
        long long remaining = piece.GetLength();
        TransferTarget target = { joined, workPath.c_str(), cluster, GetLargestFileBytes(joinedPath),
                                  TransferKind::Join, joinedLength };
        end = Transfer(piece, remaining, target);
        piece.Close();
        joined.Flush();
        joined.Close();
    } catch (const CFileException&) {
        piece.Abort();
        joined.Abort();
        failed = true;
    }
    // What was appended stays; the joined file keeps its saved status.
    try {
        CFile::SetStatus(workPath.c_str(), savedStatus);
    } catch (const CFileException&) {
        failed = true;
    }
    if (failed) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    if (end == TransferEnd::RoomUsedUp) {
        m_operator.ShowStatus("Failed. Not Enough Space in Disk.");
        m_operator.AskOperator(PromptKind::JoinDiskFull);
        return -1;
    }
    if (!MorePiecesFollow(piecePath) && !MoveFileExA(workPath.c_str(), joinedPath, MOVEFILE_REPLACE_EXISTING)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    m_operator.ShowStatus("Restored.");
    return 0;
}

bool CopyEngine::JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName)
{
    char nameLine[1024];
    char pieceLine[1024];
    const long long joinedLength = ReadSplitInfo(infoPath, nameLine, pieceLine);
    // The file comes from a removable disk: its names must be bare file
    // names, so that the join stays inside the destination folder and reads
    // pieces only from the source folder.
    if (!IsBareFileName(nameLine) || !IsBareFileName(pieceLine)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return false;
    }
    const CString targetPath = JoinPath(m_destFolder.c_str(), nameLine);
    const CString piecePath = JoinPath(sourceDir, pieceLine);

    while (!IsFile(piecePath)) {
        if (!m_operator.AskOperator(PromptKind::NextPieceDisk, pieceLine))
            return false;
    }
    if (RestoreFile(targetPath, piecePath, joinedLength) != 0)
        return false;
    pieceName = pieceLine;
    return true;
}
