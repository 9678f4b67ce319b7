// The restore steps of a run: finding the split-information file before
// the file loop, and joining the next piece after it.
#include <cstring>

#include "job_runner.h"
#include "mbcs_text.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_format.h"

namespace {

using ListedFiles = std::vector<SourceListing::File>;

// Index of the first listed file whose shown name contains `text`, or -1.
int FindEntryContaining(const ListedFiles& files, const std::string& text)
{
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& shown = files[i].shownName;
        // By whole characters: a trail byte is never the start of a match.
        if (FindTextMb(shown.data(), static_cast<int>(shown.size()), text.c_str(), 0) >= 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The split-information file of the divided file whose piece `pieceName`
// was just joined ("REPORT.DOC.001" gives "REPORT.DOC.$I$"); empty for none.
std::string OwnSplitInfoName(const std::string& pieceName)
{
    if (pieceName.empty())
        return std::string();
    const PathParts parts = SplitPath(pieceName.c_str());
    return (parts.name + kSplitInfoSuffix).str();
}

// Index of the listed file named `name` (as the file system compares
// names), or -1.
int FindListedName(const ListedFiles& files, const std::string& name)
{
    if (name.empty())
        return -1;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& shown = files[i].shownName;
        if (shown.size() == name.size() && StartsWithNoCaseMb(shown.c_str(), name.c_str()))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void JobRunner::FindSplitInfoFile(ChainRun& run)
{
    // On a disk of a chain, the file being joined goes on first, and only
    // by its own split-information file: another divided file's on the same
    // disk (a second file that starts where the first ends, or an older
    // set) waits for its own run.
    const std::string ownInfo = OwnSplitInfoName(m_restoredName);
    int infoEntry = FindListedName(m_listing.files, ownInfo);
    if (infoEntry < 0 && !m_engine.JoinInProgress())
        infoEntry = FindEntryContaining(m_listing.files, "$I$");
    if (infoEntry >= 0) {
        run.infoPath = m_listing.sourceDir + m_listing.files[static_cast<size_t>(infoEntry)].shownName;
        TakeOutEntry(infoEntry);
        run.restorePending = true;
    } else if (m_engine.JoinInProgress()) {
        // A source that does not list it (a pattern): it lies beside the piece.
        if (!ownInfo.empty() && IsFile((m_listing.sourceDir + ownInfo).c_str())) {
            run.infoPath = m_listing.sourceDir + ownInfo;
            run.restorePending = true;
        }
    } else if (!IsFolder(m_job.source.c_str())) {
        // A source that names the first piece: its split-information file
        // lies beside it.
        const std::string infoName = FirstFileName((m_job.source + kSplitInfoSuffix).c_str());
        if (!infoName.empty()) {
            run.infoPath = m_listing.sourceDir + infoName;
            run.restorePending = true;
        }
    }
    // A set of a file this job has restored already (an older division's
    // first piece left on the last disk of this one) is not restored over it.
    const size_t suffixLength = sizeof kSplitInfoSuffix - 1;
    if (run.restorePending && !m_engine.JoinInProgress() && run.infoPath.size() > suffixLength) {
        const PathParts info = SplitPath(run.infoPath.substr(0, run.infoPath.size() - suffixLength).c_str());
        if (m_engine.RestoredInThisJob(info.name + info.ext))
            run.restorePending = false;
    }
    if (run.restorePending)
        m_engine.ExpectSet(run.infoPath.c_str());
    if (!m_restoredName.empty()) {
        const int joinedEntry = FindEntryContaining(m_listing.files, m_restoredName);
        if (joinedEntry >= 0) {
            TakeOutEntry(joinedEntry);
            m_restoredName.clear();
        }
    }
}

JobRunner::JobEnd JobRunner::JoinNextPiece(ChainRun& run)
{
    m_view.ReportStep(RunStep::JoinStarted);
    std::string pieceName;
    if (m_engine.JoinNextPiece(run.infoPath.c_str(), m_listing.sourceDir.c_str(), pieceName) !=
        CopyEngine::Join::Appended) {
        EndRunEarly(RunEnd::RestoreCanceled);
        return JobEnd::EndedEarly;
    }
    m_restoredName = pieceName;
    // The next run of the chain copies the disk that holds the piece just joined.
    ListSourceAgain();
    return JobEnd::StartNestedRun;
}
