// The Copy command: the job loop and the file loop with the right-button
// stop. Each file goes to the copy engine.
#include <vector>

#include "copy_dlg.h"
#include "file.h"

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
        AskOperator(PromptKind::FileIoError);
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
    if (!CopyListedFiles())
        return JobOutcome::EndedEarly;
    if (run.restorePending)
        return JoinNextPiece(run);
    return JobOutcome::Finished;
}

void CCopyDlg::StartJob(CopyRun& run)
{
    // A scripted job lists its source afresh here; a listing the user made
    // earlier may be old by now.
    const bool listedNow = m_bScriptLoaded != 0;
    if (m_bScriptLoaded) {
        const JobEntry& job = m_jobs[static_cast<size_t>(run.jobIndex)];
        m_strSource = job.source.c_str();
        m_strDest = job.dest.c_str();
        m_bRestore = job.restore;
        m_bNewerOnly = job.newerOnly;
        UpdateData(FALSE);
        OnChangeDest();
        OnChangeSource();
    }
    UpdateData(TRUE);
    ShowStatus("Executing. Press Right Button to Quit.");
    m_btnCopy.EnableWindow(FALSE);
    m_engine.StartJob(m_szSourceDir, m_strDest, m_bNewerOnly != 0, listedNow ? &m_listedFiles : nullptr);
    run.restorePending = false;
}

bool CCopyDlg::CopyListedFiles()
{
    const int count = m_listFiles.GetCount();
    for (int i = 0; i < count; ++i) {
        if (StopRequested()) {
            EndRunEarly("Stopped by Right Button Click.");
            RedrawNow();
            return false;
        }
        CString name;
        m_listFiles.GetText(i, name);
        m_listFiles.SetCurSel(i);
        switch (m_engine.CopyOrDivide(name)) {
        case CopyEngine::FileOutcome::Copied:
        case CopyEngine::FileOutcome::PassedOver:
            break;
        case CopyEngine::FileOutcome::Canceled:
            EndRunEarly("Canceled.");
            return false;
        case CopyEngine::FileOutcome::IoError:
            EndRunEarly("File I/O Error.");
            return false;
        case CopyEngine::FileOutcome::DividingQuit:
            EndRunEarly("Dividing Copy Quit.");
            return false;
        }
    }
    return true;
}
