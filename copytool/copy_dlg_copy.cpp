// The Copy command: the job loop, the file loop with the right-button stop,
// and the choice between a whole-file and a dividing copy.
#include <vector>

#include "copy_dlg.h"
#include "file.h"
#include "path_compose.h"

void CCopyDlg::ShowStatus(const char* status)
{
    m_strStatus = status;
    UpdateData(FALSE);
    RedrawNow();
}

void CCopyDlg::EndRunEarly(const char* status)
{
    m_strStatus = status;
    UpdateData(FALSE);
    m_btnCopy.EnableWindow(TRUE);
}

void CCopyDlg::EndJob()
{
    m_btnCopy.EnableWindow(TRUE);
    m_strStatus = "Copy Finished.";
    UpdateData(FALSE);
}

void CCopyDlg::OnCopy()
{
    std::vector<CopyRun> runs(1);
    try {
        while (!runs.empty()) {
            CopyRun& run = runs.back();
            if (run.resumeAfterNestedRun) {
                // The nested run for the next disk has returned, however it ended.
                run.resumeAfterNestedRun = false;
                EndJob();
                ++run.jobIndex;
                continue;
            }
            // The job count is read afresh: a nested run may have changed it.
            if (run.jobIndex > m_nJobCount) {
                OnChangeSource();
                m_nJobCount = 0;
                runs.pop_back();
                continue;
            }
            switch (RunJob(run)) {
            case JobOutcome::Finished:
                EndJob();
                ++run.jobIndex;
                break;
            case JobOutcome::EndedEarly:
                runs.pop_back();
                break;
            case JobOutcome::StartNestedRun:
                run.resumeAfterNestedRun = true;
                runs.emplace_back();  // `run` is not used after this
                break;
            }
        }
    } catch (const CFileException&) {
        // A failure the copy steps did not turn into a result of their own
        // still ends the run with a message and a usable window.
        AskOperator(6, "", 0, 0);
        EndRunEarly("File I/O Error.");
    }
}

CCopyDlg::JobOutcome CCopyDlg::RunJob(CopyRun& run)
{
    StartJob(run);
    // A job without a destination (only a script can give one) copies and
    // joins nothing: its files would otherwise land in the current folder.
    if (m_strDest.IsEmpty())
        return JobOutcome::Finished;
    if (m_bRestore)
        FindSplitInfoFile(run);
    if (!CopyListedFiles(run))
        return JobOutcome::EndedEarly;
    if (run.restorePending)
        return JoinNextPiece(run);
    return JobOutcome::Finished;
}

void CCopyDlg::StartJob(CopyRun& run)
{
    if (m_bScriptLoaded) {
        const int i = run.jobIndex;
        m_strSource = m_jobSource[i];
        m_strDest = m_jobDest[i];
        m_bRestore = m_jobRestore[i];
        m_bNewerOnly = m_jobNewerOnly[i];
        UpdateData(FALSE);
        OnChangeDest();
        OnChangeSource();
    }
    UpdateData(TRUE);
    ShowStatus("Executing. Press Right Button to Quit.");
    m_btnCopy.EnableWindow(FALSE);
    run.clusterBytes = GetClusterBytes(m_strDest);
    run.restorePending = false;
}

bool CCopyDlg::CopyListedFiles(const CopyRun& run)
{
    const int count = m_listFiles.GetCount();
    for (int i = 0; i < count; ++i) {
        MSG pending;
        if (::PeekMessageA(&pending, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) {
            EndRunEarly("Stopped by Right Button Click.");
            RedrawNow();
            return false;
        }
        CString name;
        m_listFiles.GetText(i, name);
        const CString sourcePath = CString(m_szSourceDir) + name;
        if (!IsFolder(m_strDest))
            CreateDestFolders(m_strDest);
        const CString destPath = JoinPath(m_strDest, name);
        m_listFiles.SetCurSel(i);
        if (!CopyOrDivide(run, sourcePath, destPath))
            return false;
    }
    return true;
}

bool CCopyDlg::CopyOrDivide(const CopyRun& run, const CString& sourcePath, const CString& destPath)
{
    const long long reserve = 2 * run.clusterBytes;
    const long long length = GetFileLength(sourcePath);
    long long room = GetFreeBytes(destPath) - reserve;
    bool fits = room - length >= 0;
    if (!fits) {
        if (AskOperator(1, "", length, room) != 0) {
            EndRunEarly("Canceled.");
            return false;
        }
        fits = GetFreeBytes(destPath) - reserve - GetFileLength(sourcePath) >= 0;
    }
    if (fits) {
        if (CopyOneFile(sourcePath, destPath) != 0) {
            EndRunEarly("File I/O Error.");
            return false;
        }
        return true;
    }
    for (;;) {
        room = GetFreeBytes(destPath) - reserve;
        if (room >= 0) {
            if (DivideCopy(sourcePath, destPath) != 0) {
                EndRunEarly("Dividing Copy Quit.");
                return false;
            }
            return true;
        }
        if (AskOperator(2, "", 0, room) != 0) {
            EndRunEarly("Canceled.");
            return false;
        }
    }
}
