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
#include "wide_text.h"
#include "work_folders.h"

namespace {

// True when the piece's folder holds the split-information file of the
// same divided file: more of it follows on further disks. Another divided
// file's split-information file beside it (a second file whose first piece
// went onto the disk of this one's last piece) tells nothing about this one.
bool MorePiecesFollow(const char* piecePath)
{
    // "REPORT.DOC.002" is the piece of "REPORT.DOC"; its information file
    // is "REPORT.DOC.$I$".
    const PathParts parts = SplitPath(piecePath);
    CFileStatus info;
    return CFile::GetStatus(parts.drive + parts.folder + parts.name + kSplitInfoSuffix, info) &&
           !(info.m_attribute & CFile::directory);
}

// The length of the file, opened for reading; -1 when it cannot be.
long long LengthOf(const wchar_t* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return -1;
    const long long length = file.GetLength();
    file.Abort();
    return length;
}

}  // namespace

int CopyEngine::RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength)
{
    m_operator.ShowStatus("");
    // The joined file is built in the join work folder and gets its own
    // name only with its last piece: a restore that was cancelled, failed
    // or cut off leaves no file of the joined name to pass for the whole
    // file. The first join starts from the first piece's copy under the
    // joined name; the later joins of the chain continue the file in work.
    if (JoinInProgress() && m_join.joinedPath != joinedPath)
        AbandonJoin();
    const bool continuing = JoinInProgress();
    const std::wstring joinedWide = WideFromAnsi(joinedPath);
    const std::wstring joinedNow = continuing ? m_join.workPath : joinedWide;

    CFileStatus savedStatus = m_join.status;
    if (!continuing && !CFile::GetStatus(joinedPath, savedStatus)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    const long long length = LengthOf(joinedNow.c_str());
    if (length != expectedLength) {
        m_operator.AskOperator(length < 0 ? PromptKind::FileIoError : PromptKind::JoinPositionWrong);
        return -1;
    }
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    if (!continuing && !StartJoin(joinedPath, savedStatus)) {
        piece.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }

    const long long cluster = GetClusterBytes(joinedPath);
    CFile joined;
    TransferEnd end = TransferEnd::SourceDone;
    try {
        if (!joined.Open(m_join.workPath.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary))
            throw CFileException(CFileException::generic, GetLastError(), joinedPath);
        const long long joinedLength = joined.SeekToEnd();
        long long remaining = piece.GetLength();
        TransferTarget target = { joined, joinedPath, cluster, GetLargestFileBytes(joinedPath), TransferKind::Join,
                                  joinedLength };
        end = Transfer(piece, remaining, target);
        piece.Close();
        // While in work the joined file keeps its saved times, and stays
        // writable for the next piece even when the divided file was
        // read-only; its attributes come with its name.
        CFileStatus working = savedStatus;
        working.m_attribute &= static_cast<BYTE>(~CFile::readOnly);
        joined.SetStatus(working);
        joined.Flush();
        joined.Close();
    } catch (const CFileException&) {
        piece.Abort();
        joined.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    if (end == TransferEnd::RoomUsedUp) {
        m_operator.ShowStatus("Failed. Not Enough Space in Disk.");
        m_operator.AskOperator(PromptKind::JoinDiskFull);
        return -1;
    }
    if (!MorePiecesFollow(piecePath) && !FinishJoin()) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    m_operator.ShowStatus("Restored.");
    return 0;
}

bool CopyEngine::StartJoin(const char* joinedPath, const CFileStatus& status)
{
    const PathParts parts = SplitPath(joinedPath);
    const std::wstring folder = WorkFolderPath(parts.drive + parts.folder, WorkFolderKind::Joined);
    if (!MakeWorkFolder(folder))
        return false;
    const std::wstring workPath = PathInFolder(folder, WideFromAnsi(parts.name + parts.ext));
    if (!MoveFileExW(WideFromAnsi(joinedPath).c_str(), workPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        RemoveWorkFolder(folder);
        return false;
    }
    m_join.joinedPath = joinedPath;
    m_join.workFolder = folder;
    m_join.workPath = workPath;
    m_join.status = status;
    // A read-only first piece (of a read-only file) is appended to all the same.
    SetFileAttributesW(workPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool CopyEngine::FinishJoin()
{
    // A file of that name that a run of the chain copied meanwhile (another
    // disk's file of the same name) gives way to the joined file.
    if (!MoveFileExW(m_join.workPath.c_str(), WideFromAnsi(m_join.joinedPath.c_str()).c_str(),
                     MOVEFILE_REPLACE_EXISTING))
        return false;
    try {
        CFile::SetStatus(m_join.joinedPath.c_str(), m_join.status);
    } catch (const CFileException&) {
        return false;
    }
    RemoveWorkFolder(m_join.workFolder);
    m_join = JoinInWork();
    return true;
}

void CopyEngine::AbandonJoin()
{
    if (!JoinInProgress())
        return;
    RemoveWorkFolder(m_join.workFolder);
    m_join = JoinInWork();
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
