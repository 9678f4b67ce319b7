// The restore steps of a run: finding the split-information file before
// the file loop, and joining the next piece after it.
#include <cstring>

#include "copy_dlg.h"
#include "directory_search.h"
#include "path_compose.h"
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

}  // namespace

void CCopyDlg::FindSplitInfoFile(CopyRun& run)
{
    const int infoEntry = FindEntryContaining(m_listFiles, "$I$");
    if (infoEntry >= 0) {
        CString name;
        m_listFiles.GetText(infoEntry, name);
        run.infoPath = CString(m_szSourceDir) + name;
        m_listFiles.DeleteString(infoEntry);
        run.restorePending = true;
    } else if (!IsFolder(m_strSource)) {
        // A source that names the first piece: its split-information file
        // lies beside it.
        DirectorySearch search;
        if (search.First(m_strSource + ".$I$") && !search.IsFolder()) {
            run.infoPath = CString(m_szSourceDir) + search.Name();
            run.restorePending = true;
        }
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

    char nameLine[1024];
    char pieceLine[1024];
    const long long joinedLength = ReadSplitInfo(run.infoPath, nameLine, pieceLine);
    // The file comes from a removable disk: its names must be bare file
    // names, so that the join stays inside the destination folder and reads
    // pieces only from the source folder.
    if (!IsBareFileName(nameLine) || !IsBareFileName(pieceLine)) {
        AskOperator(6, "", 0, 0);
        EndRunEarly("Restoring is Canceled.");
        return JobOutcome::EndedEarly;
    }
    const CString targetPath = JoinPath(m_strDest, nameLine);
    const CString piecePath = JoinPath(m_szSourceDir, pieceLine);

    while (!IsFile(piecePath)) {
        if (AskOperator(3, pieceLine, 0, 0) != 0) {
            EndRunEarly("Restoring is Canceled.");
            return JobOutcome::EndedEarly;
        }
    }
    if (RestoreFile(targetPath, piecePath, joinedLength) != 0) {
        EndRunEarly("Restoring is Canceled.");
        return JobOutcome::EndedEarly;
    }
    std::strncpy(m_szRestoredName, pieceLine, sizeof m_szRestoredName - 1);
    m_szRestoredName[sizeof m_szRestoredName - 1] = '\0';
    m_btnCopy.EnableWindow(TRUE);
    OnChangeSource();
    return JobOutcome::StartNestedRun;
}
