// The restore steps of a run: finding the split-information file before
// the file loop, and joining the next piece after it.
#include <cstring>

#include "copy_dlg.h"
#include "mbcs_text.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_format.h"

namespace {

// Index of the first list entry whose text contains `text`, or -1.
int FindEntryContaining(const CListBox& list, const char* text)
{
    const int count = list.GetCount();
    CString entry;
    for (int i = 0; i < count; ++i) {
        list.GetText(i, entry);
        if (entry.Find(text) >= 0)
            return i;
    }
    return -1;
}

// Index of the entry that is the split-information file of the divided
// file whose piece `pieceName` was just joined ("REPORT.DOC.001" gives
// "REPORT.DOC.$I$"), or -1.
int FindOwnSplitInfo(const CListBox& list, const char* pieceName)
{
    if (pieceName[0] == '\0')
        return -1;
    const PathParts parts = SplitPath(pieceName);
    const CString infoName = parts.name + kSplitInfoSuffix;
    const int count = list.GetCount();
    CString entry;
    for (int i = 0; i < count; ++i) {
        list.GetText(i, entry);
        if (entry.GetLength() == infoName.GetLength() && StartsWithNoCaseMb(entry, infoName))
            return i;
    }
    return -1;
}

}  // namespace

void CCopyDlg::FindSplitInfoFile(CopyRun& run)
{
    // On a disk of a chain, the file being joined goes on first: another
    // divided file's split-information file on the same disk (a second
    // file that starts where the first ends, or an older set) waits.
    int infoEntry = FindOwnSplitInfo(m_listFiles, m_szRestoredName);
    if (infoEntry < 0)
        infoEntry = FindEntryContaining(m_listFiles, "$I$");
    if (infoEntry >= 0) {
        CString name;
        m_listFiles.GetText(infoEntry, name);
        run.infoPath = CString(m_szSourceDir) + name;
        m_listFiles.DeleteString(infoEntry);
        run.restorePending = true;
    } else if (!IsFolder(m_strSource)) {
        // A source that names the first piece: its split-information file
        // lies beside it.
        const std::string infoName = FirstFileName(m_strSource + ".$I$");
        if (!infoName.empty()) {
            run.infoPath = CString(m_szSourceDir) + infoName.c_str();
            run.restorePending = true;
        }
    }
    // A set of a file this run has restored already (an older division's
    // first piece left on the last disk of this one) is not restored over it.
    const int infoStart = run.infoPath.GetLength() - static_cast<int>(sizeof kSplitInfoSuffix - 1);
    if (run.restorePending && infoStart > 0) {
        const PathParts info = SplitPath(run.infoPath.Left(infoStart));
        if (m_engine.RestoredInThisRun(info.name + info.ext))
            run.restorePending = false;
    }
    if (m_szRestoredName[0] != '\0') {
        const int joinedEntry = FindEntryContaining(m_listFiles, m_szRestoredName);
        if (joinedEntry >= 0) {
            m_listFiles.DeleteString(joinedEntry);
            m_szRestoredName[0] = '\0';
        }
    }
}

CCopyDlg::JobOutcome CCopyDlg::JoinNextPiece(CopyRun& run)
{
    m_strStatus = "Restoring Files.";
    UpdateData(FALSE);

    std::string pieceName;
    if (!m_engine.JoinNextPiece(run.infoPath, m_szSourceDir, pieceName)) {
        EndRunEarly("Restoring is Canceled.");
        return JobOutcome::EndedEarly;
    }
    std::strncpy(m_szRestoredName, pieceName.c_str(), sizeof m_szRestoredName - 1);
    m_szRestoredName[sizeof m_szRestoredName - 1] = '\0';
    m_btnCopy.EnableWindow(TRUE);
    OnChangeSource();
    return JobOutcome::StartNestedRun;
}
