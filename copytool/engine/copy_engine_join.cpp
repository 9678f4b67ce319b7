// Joining: appending one piece of a divided file to the joined file, after
// checking that the joined file has the length the split-information file
// expects; and the join step of a restore run around it.
#include "copy_engine.h"

#include <cstdlib>
#include <string>

#include "disk_measures.h"
#include "file.h"
#include "mbcs_text.h"
#include "path_compose.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_file.h"
#include "split_info_format.h"
#include "transfer.h"
#include "wide_text.h"
#include "work_folders.h"

namespace {

// The name and extension of a path, split by whole characters.
std::string BareNameOf(const char* path)
{
    const PathParts parts = SplitPath(path);
    return (parts.name + parts.ext).str();
}

// True when the piece's folder holds the split-information file that
// continues this chain: it names the piece after this one and the length
// the joined file has now. Another one there, of another file or of an
// earlier or later division of this file that starts on this disk, tells
// nothing about this chain: this piece was its last.
bool MorePiecesFollow(const char* piecePath, long long joinedLength)
{
    // "REPORT.DOC.002" is a piece of "REPORT.DOC"; its information file is
    // "REPORT.DOC.$I$", and the piece after it "REPORT.DOC.003".
    const PathParts parts = SplitPath(piecePath);
    if (parts.ext.GetLength() < 2)
        return false;
    CString nextPiece;
    nextPiece.Format("%s.%03d", static_cast<const char*>(parts.name), std::atoi(parts.ext.Mid(1)) + 1);
    const CString infoPath = parts.drive + parts.folder + parts.name + kSplitInfoSuffix;
    CFileStatus info;
    if (!CFile::GetStatus(infoPath, info) || (info.m_attribute & CFile::directory))
        return false;
    char nameLine[1024];
    char pieceLine[1024];
    const long long bytesSoFar = ReadSplitInfo(infoPath, nameLine, pieceLine);
    return nextPiece == pieceLine && bytesSoFar == joinedLength;
}

// A small file as it is now: whether it is there, its last-write time and
// its bytes. Two alike are the same file on the same disk, as far as the
// program can tell.
struct FileSnapshot {
    bool there = false;
    long long lastWrite = 0;
    std::string bytes;

    static FileSnapshot Of(const char* path)
    {
        FileSnapshot snapshot;
        CFileStatus status;
        CFile file;
        if (!CFile::GetStatus(path, status) ||
            !file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return snapshot;
        snapshot.there = true;
        snapshot.lastWrite = status.m_mtime;
        char buffer[4096];
        try {
            for (UINT got; (got = file.Read(buffer, sizeof buffer)) > 0 && snapshot.bytes.size() < 65536;)
                snapshot.bytes.append(buffer, got);
        } catch (const CFileException&) {
        }
        file.Abort();
        return snapshot;
    }
    bool operator==(const FileSnapshot& other) const
    {
        return there == other.there && lastWrite == other.lastWrite && bytes == other.bytes;
    }
};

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

CopyEngine::Join CopyEngine::RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength,
                                         const SplitInfo& proof)
{
    m_operator.ReportPieceStarted(PieceWork::Joined, BareNameOf(piecePath).c_str(), GetFileLength(piecePath));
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
        return Join::Failed;
    }
    const long long length = LengthOf(joinedNow.c_str());
    if (length != expectedLength) {
        m_operator.AskOperator(length < 0 ? PromptKind::FileIoError : PromptKind::JoinPositionWrong);
        return Join::Failed;
    }
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    if (!continuing && !StartJoin(joinedPath, savedStatus)) {
        piece.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    // The data joined so far is proven before anything is added to it.
    const bool proven = proof.proof == SplitInfo::Proof::Present;
    if (proven && !JoinedDataMatches(proof.checksums.soFar)) {
        piece.Abort();
        ReportDataWrong(m_join.lastPieceName.empty() ? BareNameOf(joinedPath) : m_join.lastPieceName);
        return Join::Failed;
    }

    const long long cluster = GetClusterBytes(joinedPath);
    CFile joined;
    TransferEnd end = TransferEnd::SourceDone;
    long long joinedLength = 0;
    try {
        if (!joined.Open(m_join.workPath.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary))
            throw CFileException(CFileException::generic, GetLastError(), joinedPath);
        long long remaining = piece.GetLength();
        TransferTarget target = { joined, joinedPath, cluster, GetLargestFileBytes(joinedPath), TransferKind::Join,
                                  joined.SeekToEnd(), m_join.checksumKnown ? &m_join.checksum : nullptr };
        target.progress = &m_operator;
        end = Transfer(piece, remaining, target);
        joinedLength = target.written;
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
        return Join::Failed;
    }
    if (end == TransferEnd::RoomUsedUp) {
        m_operator.ReportStep(RunStep::JoinDiskFull);
        m_operator.AskOperator(PromptKind::JoinDiskFull);
        return Join::Failed;
    }
    const std::string pieceName = BareNameOf(piecePath);
    const bool lastPiece = !MorePiecesFollow(piecePath, joinedLength);
    // After the last piece the whole file must be the divided file; a piece
    // that more pieces follow is proven by the next disk's file.
    if (lastPiece && proven &&
        (joinedLength != proof.checksums.wholeLength || !JoinedDataMatches(proof.checksums.whole))) {
        ReportDataWrong(pieceName);
        return Join::Failed;
    }
    m_join.lastPieceName = pieceName;
    if (lastPiece && !FinishJoin()) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    m_operator.ReportStep(RunStep::PieceJoined);
    return Join::Appended;
}

bool CopyEngine::JoinedDataMatches(uint32_t checksum)
{
    if (!m_join.checksumKnown) {
        CFile file;
        if (!file.Open(m_join.workPath.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return false;
        try {
            AddToChecksum(file, m_join.checksum);
        } catch (const CFileException&) {
            file.Abort();
            m_join.checksum = Crc32c();
            return false;
        }
        file.Abort();
        m_join.checksumKnown = true;
    }
    return m_join.checksum.Value() == checksum;
}

void CopyEngine::ReportDataWrong(const std::string& name)
{
    m_operator.AskOperator(PromptKind::DataWrong, name.c_str());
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
    const PathParts parts = SplitPath(m_join.joinedPath.c_str());
    m_restoredNames.insert(NameKey(parts.name + parts.ext));
    m_join = JoinInWork();
    return true;
}

void CopyEngine::StartRun()
{
    m_restoredNames.clear();
}

bool CopyEngine::RestoredInThisRun(const char* name) const
{
    return !m_restoredNames.empty() && m_restoredNames.count(NameKey(name)) != 0;
}

std::string CopyEngine::NameKey(const char* name)
{
    std::string key = name;
    if (!key.empty())
        MakeUpperMb(&key[0], static_cast<int>(key.size()));
    return key;
}

void CopyEngine::AbandonJoin()
{
    if (!JoinInProgress())
        return;
    RemoveWorkFolder(m_join.workFolder);
    m_join = JoinInWork();
}

CopyEngine::Join CopyEngine::JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName)
{
    SplitInfo proof;
    ReadSplitInfo(infoPath, proof);
    const char* nameLine = proof.nameLine.c_str();
    const char* pieceLine = proof.pieceLine.c_str();
    // The file comes from a removable disk: its names must be bare file
    // names, so that the join stays inside the destination folder and reads
    // pieces only from the source folder.
    if (!IsBareFileName(nameLine) || !IsBareFileName(pieceLine)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    // Checksum lines that are not as a division writes them: the set cannot
    // be trusted, whatever its pieces hold.
    if (proof.proof == SplitInfo::Proof::Damaged) {
        ReportDataWrong(BareNameOf(infoPath));
        return Join::Failed;
    }
    const CString targetPath = JoinPath(m_destFolder.c_str(), nameLine);
    const CString piecePath = JoinPath(sourceDir, pieceLine);

    // The next piece lies on another disk than the split-information file
    // that names it: a piece of that name beside it is left from an older
    // division of the same file, and a disk that still holds this very
    // split-information file was not changed.
    const FileSnapshot info = FileSnapshot::Of(infoPath);
    while (!IsFile(piecePath) || FileSnapshot::Of(infoPath) == info) {
        if (!m_operator.AskOperator(PromptKind::NextPieceDisk, pieceLine))
            return Join::Failed;
    }
    if (RestoreFile(targetPath, piecePath, proof.bytesSoFar, proof) != Join::Appended)
        return Join::Failed;
    pieceName = pieceLine;
    return Join::Appended;
}
