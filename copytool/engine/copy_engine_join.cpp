// Joining: the first piece copied into the join's work folder, each further
// piece appended there after checking that the joined file has the length
// the split-information file expects, and the proven file put in the place
// of the destination's file of its name in one step; and the join step of
// a restore run around it. Until that step the destination's file of that
// name is exactly as it was, however the restore ends.
#include "copy_engine.h"

#include <cstdlib>
#include <cwctype>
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

// True when `piecePath`, which lies beside the split-information file that
// names it (a set gathered into one folder, or an older division's piece
// left on a reused disk), proves to be that set's last piece: with it the
// joined data makes the whole divided file, by length and checksum.
bool ProvesLastPiece(const char* piecePath, const SplitInfo& proof)
{
    if (proof.proof != SplitInfo::Proof::Present)
        return false;
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    Crc32c checksum = Crc32c::After(proof.checksums.soFar);
    try {
        if (proof.bytesSoFar + piece.GetLength() != proof.checksums.wholeLength) {
            piece.Abort();
            return false;
        }
        AddToChecksum(piece, checksum);
    } catch (const CFileException&) {
        piece.Abort();
        return false;
    }
    piece.Abort();
    return checksum.Value() == proof.checksums.whole;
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

// Ends the chain unless the step that owns it says it went well: whatever
// ends a join early (a refusal, an error box, a failure thrown through it),
// the joined file in work goes, and the destination keeps its own file.
class JoinGuard {
public:
    explicit JoinGuard(CopyEngine& engine) : m_engine(engine) {}
    ~JoinGuard()
    {
        if (!m_kept)
            m_engine.AbandonJoin();
    }
    void Keep() { m_kept = true; }
    JoinGuard(const JoinGuard&) = delete;
    JoinGuard& operator=(const JoinGuard&) = delete;

private:
    CopyEngine& m_engine;
    bool m_kept = false;
};

void CopyEngine::ExpectSet(const char* infoPath)
{
    m_expectedFirstPiece.clear();
    if (JoinInProgress())
        return;  // the chain goes on with the file in work
    SplitInfo info;
    if (ReadSplitInfo(infoPath, info) && IsBareFileName(info.nameLine.c_str()))
        m_expectedFirstPiece = NameKey(info.nameLine.c_str());
}

bool CopyEngine::IsOtherSetsFile(const wchar_t* name)
{
    ListFolders();
    const std::wstring text = name;
    const size_t suffix = sizeof kSplitInfoSuffix - 1;
    // A split-information file: the one the job follows is not listed.
    if (text.size() > suffix && CompareStringOrdinal(text.c_str() + text.size() - suffix, -1, kSplitInfoSuffixW, -1,
                                                     TRUE) == CSTR_EQUAL)
        return true;
    // The first piece of a set ("X" beside "X.$I$"), or one of its pieces
    // ("X.001" beside "X.$I$"): copied, it would pass for the whole file.
    const std::wstring sourcePath = m_sourcePrefix + text;
    if (HasSplitInfoBeside(m_view.source, m_sourcePrefix, sourcePath.c_str()))
        return true;
    const size_t point = text.size() > 4 ? text.size() - 4 : std::wstring::npos;
    if (point != std::wstring::npos && text[point] == L'.' && iswdigit(text[point + 1]) && iswdigit(text[point + 2]) &&
        iswdigit(text[point + 3])) {
        const std::wstring divided = m_sourcePrefix + text.substr(0, point);
        return HasSplitInfoBeside(m_view.source, m_sourcePrefix, divided.c_str());
    }
    return false;
}

CopyEngine::FileOutcome CopyEngine::CopyFirstPiece(const wchar_t* name)
{
    m_expectedFirstPiece.clear();
    RenewViewAfterPrompt();
    if (!m_view.destPrepared) {
        PrepareDestDisk();
        m_view.destPrepared = true;
    }
    ListFolders();
    const std::wstring sourcePath = m_sourcePrefix + name;
    const std::wstring destPath = m_destPrefix + name;
    CFileStatus status;
    const bool haveStatus = CFile::GetStatus(sourcePath.c_str(), status);
    // Newer Only has its say: a destination file not older than the divided
    // file stays, and the join refuses to go on without the first piece.
    if (m_bNewerOnly && haveStatus && IsUpToDate(destPath.c_str(), status.m_mtime))
        return FileOutcome::UpToDate;

    JoinGuard guard(*this);
    CFile source;
    if (!haveStatus || !source.Open(sourcePath.c_str(), CFile::modeRead | CFile::shareExclusive | CFile::typeBinary) ||
        !m_join.work.Make(m_destFolder.c_str(), WorkFolderKind::Joined)) {
        source.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return FileOutcome::IoError;
    }
    // The room is measured afresh from now on: the run writes beside its reckoning.
    m_view.roomKnown = false;
    m_join.workPath = m_join.work.PathOf(name);
    m_join.joinedPath = AnsiFromWide(destPath.c_str());
    m_join.status = status;
    CFile joined;
    TransferEnd end = TransferEnd::SourceDone;
    try {
        if (!joined.Open(m_join.workPath.c_str(),
                         CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
            throw CFileException(CFileException::generic, GetLastError(), "");
        long long remaining = source.GetLength();
        TransferTarget target = { joined, m_join.joinedPath.c_str(), GetClusterBytes(m_join.joinedPath.c_str()),
                                  GetLargestFileBytes(m_join.joinedPath.c_str()), TransferKind::Join, 0,
                                  &m_join.checksum };
        target.progress = &m_operator;
        end = Transfer(source, remaining, target);
        source.Close();
        joined.Flush();
        joined.Close();
    } catch (const CFileException&) {
        source.Abort();
        joined.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return FileOutcome::IoError;
    }
    if (end == TransferEnd::RoomUsedUp) {
        m_operator.ReportStep(RunStep::JoinDiskFull);
        m_operator.AskOperator(PromptKind::JoinDiskFull);
        return FileOutcome::RestoreFailed;
    }
    guard.Keep();
    return FileOutcome::Copied;
}

CopyEngine::Join CopyEngine::AppendPiece(const char* joinedPath, const char* piecePath, long long expectedLength,
                                         const SplitInfo& proof)
{
    m_operator.ReportPieceStarted(PieceWork::Joined, BareNameOf(piecePath).c_str(), GetFileLength(piecePath));
    JoinGuard guard(*this);
    if (!JoinInProgress() || NameKey(m_join.joinedPath.c_str()) != NameKey(joinedPath)) {
        // The first piece was not copied: Newer Only kept the destination's
        // file of that name (never appended to), or the disk lacked it.
        CFileStatus there;
        const bool kept = CFile::GetStatus(joinedPath, there) && !(there.m_attribute & CFile::directory);
        m_operator.AskOperator(kept ? PromptKind::JoinPositionWrong : PromptKind::FileIoError);
        return Join::Failed;
    }
    const long long length = LengthOf(m_join.workPath.c_str());
    if (length != expectedLength) {
        m_operator.AskOperator(length < 0 ? PromptKind::FileIoError : PromptKind::JoinPositionWrong);
        return Join::Failed;
    }
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    // The data joined so far is proven before anything is added to it.
    const bool proven = proof.proof == SplitInfo::Proof::Present;
    if (proven && m_join.checksum.Value() != proof.checksums.soFar) {
        piece.Abort();
        ReportDataWrong(m_join.lastPieceName.empty() ? BareNameOf(joinedPath) : m_join.lastPieceName);
        return Join::Failed;
    }

    const std::string pieceName = BareNameOf(piecePath);
    CFile joined;
    try {
        if (!joined.Open(m_join.workPath.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary))
            throw CFileException(CFileException::generic, GetLastError(), joinedPath);
        long long remaining = piece.GetLength();
        TransferTarget target = { joined, joinedPath, GetClusterBytes(joinedPath), GetLargestFileBytes(joinedPath),
                                  TransferKind::Join, joined.SeekToEnd(), &m_join.checksum };
        target.progress = &m_operator;
        const TransferEnd end = Transfer(piece, remaining, target);
        piece.Close();
        joined.Flush();
        if (end == TransferEnd::RoomUsedUp) {
            joined.Abort();
            m_operator.ReportStep(RunStep::JoinDiskFull);
            m_operator.AskOperator(PromptKind::JoinDiskFull);
            return Join::Failed;
        }
        m_join.lastPieceName = pieceName;
        if (MorePiecesFollow(piecePath, target.written)) {
            joined.Close();
        } else if (!FinishJoin(joined, proof)) {
            return Join::Failed;
        }
    } catch (const CFileException&) {
        piece.Abort();
        joined.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return Join::Failed;
    }
    guard.Keep();
    m_operator.ReportStep(RunStep::PieceJoined);
    return Join::Appended;
}

bool CopyEngine::FinishJoin(CFile& joined, const SplitInfo& proof)
{
    // The whole file must be the divided file: the pieces as they were read
    // (else the last piece is wrong), and the joined file read back as it
    // is stored (else the destination's disk failed it). A piece that more
    // pieces follow is proven by the next disk's file.
    if (proof.proof == SplitInfo::Proof::Present) {
        const SplitChecksums& whole = proof.checksums;
        std::string wrong;
        if (joined.GetLength() != whole.wholeLength || m_join.checksum.Value() != whole.whole) {
            wrong = m_join.lastPieceName;
        } else {
            Crc32c stored;
            joined.SeekToBegin();
            AddToChecksum(joined, stored);
            if (stored.Value() != whole.whole)
                wrong = BareNameOf(m_join.joinedPath.c_str());
        }
        if (!wrong.empty()) {
            joined.Abort();
            ReportDataWrong(wrong);
            return false;
        }
    }
    // Its times and attributes, then its name in one step, through the
    // handle held since the proof: a read-only file of that name refuses,
    // and stays as it was (prompt 6).
    joined.SetStatus(m_join.status);
    joined.RenameTo(m_join.joinedPath.c_str());
    joined.Close();
    m_restored.insert({ m_jobIndex, NameKey(m_join.joinedPath.c_str()) });
    m_join = JoinInWork();
    return true;
}

void CopyEngine::ReportDataWrong(const std::string& name)
{
    m_operator.AskOperator(PromptKind::DataWrong, name.c_str());
}

void CopyEngine::StartRun()
{
    m_restored.clear();
}

bool CopyEngine::RestoredInThisJob(const char* name) const
{
    return !m_restored.empty() && m_restored.count({ m_jobIndex, NameKey(JoinPath(m_destFolder.c_str(), name)) }) != 0;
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
    m_join = JoinInWork();  // its work folder goes with it
}

CopyEngine::Join CopyEngine::JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName)
{
    // The job's files are copied: its work folder goes before a disk is
    // changed. The run for the next disk may start in another job, whose
    // destination is another folder, and would never find it again.
    DropCopyWorkFolder();
    JoinGuard guard(*this);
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
    // split-information file was not changed. A set gathered into one
    // folder proves its last piece there by the checksums.
    const FileSnapshot info = FileSnapshot::Of(infoPath);
    while (!IsFile(piecePath) || (FileSnapshot::Of(infoPath) == info && !ProvesLastPiece(piecePath, proof))) {
        if (!m_operator.AskOperator(PromptKind::NextPieceDisk, pieceLine))
            return Join::Failed;
    }
    if (AppendPiece(targetPath, piecePath, proof.bytesSoFar, proof) != Join::Appended)
        return Join::Failed;
    guard.Keep();
    pieceName = pieceLine;
    return Join::Appended;
}
