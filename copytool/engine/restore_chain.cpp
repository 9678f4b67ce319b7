// The chain's steps around the file loop: the set a disk goes on with,
// the first piece, and the join step with its prompt for the next disk.
#include "restore_chain.h"

#include "mbcs_text.h"
#include "path_compose.h"
#include "path_names.h"
#include "path_tests.h"
#include "wide_text.h"
#include "work_copy.h"

namespace {

using ListedFiles = std::vector<SourceListing::File>;

// Index of the listed file named `name` (as the file system compares
// names), or -1.
int FindListedName(const ListedFiles& files, const std::string& name)
{
    if (name.empty())
        return -1;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& shown = files[i].name;
        if (shown.size() == name.size() && StartsWithNoCaseMb(shown.c_str(), name.c_str()))
            return static_cast<int>(i);
    }
    return -1;
}

// Index of the first listed split-information file, or -1.
int FindFirstSplitInfo(const ListedFiles& files)
{
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& shown = files[i].name;
        // By whole characters: a trail byte is never the start of a match.
        if (FindTextMb(shown.data(), static_cast<int>(shown.size()), "$I$", 0) >= 0)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Ends the chain unless the step that owns it says it went well: whatever
// ends a join early (a refusal, a failure, a failure thrown through it),
// the joined file in work goes, and the destination keeps its own file.
class RestoreChain::Guard {
public:
    explicit Guard(RestoreChain& chain) : m_chain(chain) {}
    ~Guard()
    {
        if (!m_kept)
            m_chain.Abandon();
    }
    void Keep() { m_kept = true; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    RestoreChain& m_chain;
    bool m_kept = false;
};

void RestoreChain::StartJob(int jobIndex)
{
    m_jobIndex = jobIndex;
    m_expectedFirstPiece.clear();
    m_joinFollows = false;
}

std::vector<int> RestoreChain::FindSet(const SourceListing& listing, const std::string& source)
{
    std::vector<int> takenOut;
    const ListedFiles& files = listing.files;
    // On a disk of a chain the file being joined goes on first, and only by
    // its own split-information file: another set's on the same disk (a
    // second file that starts where the first ends, or an older set) waits
    // for its own run.
    const std::string ownInfo = SplitInfoNameOfPiece(m_pieceJoined);
    int infoEntry = FindListedName(files, ownInfo);
    if (infoEntry < 0 && !InProgress())
        infoEntry = FindFirstSplitInfo(files);
    std::string infoPath;
    if (infoEntry >= 0) {
        infoPath = listing.sourceDir + files[static_cast<size_t>(infoEntry)].name;
        takenOut.push_back(infoEntry);
    } else if (InProgress()) {
        // A source that does not list it (a pattern): it lies beside the piece.
        if (!ownInfo.empty() && IsFile((listing.sourceDir + ownInfo).c_str()))
            infoPath = listing.sourceDir + ownInfo;
    } else if (!IsFolder(source.c_str())) {
        // A source that names the first piece: its split-information file lies beside it.
        const std::string infoName = FirstFileName((source + kSplitInfoSuffix).c_str());
        if (!infoName.empty())
            infoPath = listing.sourceDir + infoName;
    }
    if (!infoPath.empty())
        TakeSet(infoPath);
    m_joinFollows = !infoPath.empty() && (InProgress() || m_set.Found());
    const int joinedEntry = FindListedName(files, m_pieceJoined);
    if (joinedEntry >= 0) {
        // As the listing stands once the split-information file is out.
        takenOut.push_back(infoEntry >= 0 && joinedEntry > infoEntry ? joinedEntry - 1 : joinedEntry);
        m_pieceJoined.clear();
    }
    return takenOut;
}

void RestoreChain::TakeSet(const std::string& infoPath)
{
    m_expectedFirstPiece.clear();
    // Mid-chain the set was read when its disk's piece was joined, and it
    // is the one the chain goes on with.
    if (InProgress())
        return;
    if (!m_set.Read(infoPath))
        return;
    // A set of a file this job has restored already (an older division's
    // first piece left on the last disk of this one) is not restored over it.
    if (m_restored.Has(m_jobIndex, JoinPath(m_dest.Folder().c_str(), m_set.FinalName().c_str()).str())) {
        m_set = DiskSet();
        return;
    }
    if (m_set.NamesAreBare())
        m_expectedFirstPiece = NameKey(m_set.JoinedName());
}

bool RestoreChain::IsFirstPiece(const char* name) const
{
    return !m_expectedFirstPiece.empty() && NameKey(name) == m_expectedFirstPiece;
}

namespace {

// The fault of copying a set's first piece (on the set's first disk) to
// the joined file in work, told by the piece or by the file's final name.
FileFault FaultOfFirstPiece(const CFileException& error, const char* piecePath, const std::string& finalPath)
{
    return error.m_strFileName == piecePath ? FaultOf(error, piecePath, 1) : FaultOf(error, finalPath);
}

}  // namespace

StepResult RestoreChain::CopyFirstPiece(const char* sourcePath, const char* destPath, bool newerOnly,
                                        WholeFileCopy& newerOnlyTest)
{
    m_expectedFirstPiece.clear();
    CFileStatus status;
    const bool haveStatus = CFile::GetStatus(sourcePath, status);
    const std::string finalPath = JoinPath(m_dest.Folder().c_str(), m_set.FinalName().c_str()).str();
    // Newer Only has its say: a destination file not older than the divided
    // file stays, and the set is passed over as an up-to-date file is.
    if (newerOnly && haveStatus && newerOnlyTest.IsUpToDate(finalPath.c_str(), status.m_mtime)) {
        m_joinFollows = false;
        return StepResult::Skipped();
    }

    Guard guard(*this);
    WorkCopy files;
    CFileException openError(CFileException::none, 0, "");
    if (!haveStatus)
        return StepResult::IoFailure(RunEnd::IoError, LastFault(sourcePath, 1));
    if (!m_join.work.Make(m_dest.Folder().c_str(), WorkFolderKind::Joined) ||
        !files.Open(sourcePath, m_join.work.PathOf(BareNameOf(destPath)), &openError))
        return StepResult::IoFailure(RunEnd::IoError, FaultOfFirstPiece(openError, sourcePath, finalPath));
    // The room is measured afresh from now on: the run writes beside its reckoning.
    m_dest.ForgetRoom();
    m_join.workPath = m_join.work.PathOf(BareNameOf(destPath));
    m_join.joinedPath = destPath;
    m_join.finalPath = finalPath;
    m_join.status = status;
    TransferEnd end;
    try {
        const DestinationDisk::Measures disk = m_dest.Measure();
        end = files.MoveBytes(m_join.joinedPath.c_str(), disk.clusterBytes, disk.fileSizeLimit, TransferKind::Join,
                              &m_join.checksum, &m_person);
        if (end == TransferEnd::SourceDone) {
            files.Keep();
            files.copy.Close();
        }
    } catch (const CFileException& error) {
        return StepResult::IoFailure(RunEnd::IoError, FaultOfFirstPiece(error, sourcePath, finalPath));
    }
    if (end == TransferEnd::RoomUsedUp) {
        m_person.ReportStep(RunStep::JoinDiskFull);
        return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::JoinDiskFull);
    }
    guard.Keep();
    return StepResult::Done();
}

StepResult RestoreChain::JoinNextPiece(const std::string& sourceDir)
{
    m_joinFollows = false;
    Guard guard(*this);
    // The job's files are copied: its work folder goes before a disk is
    // changed. The run for the next disk may start in another job, whose
    // destination is another folder, and would never find it again.
    m_dest.DropWorkFolder();
    if (!m_set.NamesAreBare())
        return StepResult::IoFailure(RunEnd::RestoreCanceled);
    // Checksum lines that are not as a division writes them: the set cannot
    // be trusted, whatever its pieces hold.
    if (m_set.Info().proof == SplitInfo::Proof::Damaged)
        return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::DataWrong, m_set.InfoName());
    const std::string nextPiece = m_set.NextPiece();
    const CString joinedPath = JoinPath(m_dest.Folder().c_str(), m_set.JoinedName().c_str());
    const CString piecePath = JoinPath(sourceDir.c_str(), nextPiece.c_str());
    // The next piece lies on another disk than the split-information file
    // that names it: a piece of that name beside it is left from an older
    // division of the same file, and a disk that still holds this very
    // split-information file was not changed. A set gathered into one
    // folder proves its last piece there by the checksums.
    while (!IsFile(piecePath) || (m_set.StillThere() && !m_set.ProvesLastPiece(piecePath))) {
        if (!m_changes.Ask(PromptKind::NextPieceDisk, nextPiece.c_str()))
            return StepResult::Ended(RunEnd::RestoreCanceled);
    }
    const StepResult appended = AppendPiece(joinedPath, piecePath);
    if (appended.EndsRun())
        return appended;
    guard.Keep();
    m_pieceJoined = nextPiece;
    m_person.ReportStep(RunStep::PieceJoined);
    return StepResult::Done();
}

void RestoreChain::Abandon()
{
    m_join = JoinInWork();  // its work folder goes with it
}
