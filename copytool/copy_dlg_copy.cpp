// The Copy command: the job loop and the file loop with the right-button
// stop. Each file goes to the copy engine.
#include <chrono>
#include <vector>

#include "copy_dlg.h"
#include "file.h"

namespace {

// The file loop looks beyond the copy at a steady rate: the right-button
// check is a round trip to the window system (tens of microseconds under
// Wine) and painting the list costs milliseconds, which over thousands of
// small files would cost more than the files themselves. A press is still
// seen between files, before the next file that starts 5 ms after it; so
// a press during a longer file stops the run before the next one.
class SteadyRate {
public:
    explicit SteadyRate(std::chrono::milliseconds interval) : m_interval(interval) {}
    // True the first time, and once the interval has passed since the last true.
    bool Due()
    {
        const Clock::time_point time = Clock::now();
        if (m_started && time - m_last < m_interval)
            return false;
        m_started = true;
        m_last = time;
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds m_interval;
    Clock::time_point m_last;
    bool m_started = false;
};

const std::chrono::milliseconds kLookInterval(5);
// Moving the list's selection paints the whole list on the window system
// (some milliseconds): the file in work is painted five times a second.
const std::chrono::milliseconds kPaintInterval(200);

// Keeps the file list from painting while its selection moves, and leaves
// it to be painted with the window later: the list is about to be refilled
// or covered by a box.
class QuietList {
public:
    explicit QuietList(CListBox& list) : m_list(list)
    {
        m_shown = (::GetWindowLongA(list.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (m_shown)
            ::DefWindowProcA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    }
    ~QuietList()
    {
        if (!m_shown)
            return;
        ::DefWindowProcA(m_list.m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    QuietList(const QuietList&) = delete;
    QuietList& operator=(const QuietList&) = delete;

private:
    CListBox& m_list;
    bool m_shown;
};

}  // namespace

void CCopyDlg::EndRunEarly(const char* status)
{
    m_engine.EndJob();
    m_engine.AbandonJoin();
    ShowFileInWork(false);
    m_nFileInWork = -1;
    m_strStatus = status;
    UpdateData(FALSE);
    m_btnCopy.EnableWindow(TRUE);
}

void CCopyDlg::EndJob()
{
    m_engine.EndJob();
    m_btnCopy.EnableWindow(TRUE);
    m_strStatus = "Copy Finished.";
    // The lists are refilled next, by the next job or the end of the run.
    QuietList quiet(m_listFiles);
    UpdateData(FALSE);
}

void CCopyDlg::OnCopy()
{
    m_engine.StartRun();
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
                if (m_engine.JoinInProgress()) {
                    // The chain lost its way (no run found the split-
                    // information file that more pieces follow by): the
                    // joined file is not whole, and the run does not say so.
                    EndRunEarly("Restoring is Canceled.");
                    runs.clear();
                    continue;
                }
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
                // The whole chain ends with this run's status text: a
                // restore that did not complete never reads "Copy
                // Finished.", and a script goes on with no later job.
                runs.clear();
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
    // However the loop ends, a failure thrown through it included, the list
    // is left showing the last file in work.
    struct LoopEnd {
        CCopyDlg& dialog;
        ~LoopEnd()
        {
            dialog.ShowFileInWork(false);
            dialog.m_nFileInWork = -1;
        }
    } loopEnd{ *this };
    const int count = m_listFiles.GetCount();
    SteadyRate looks(kLookInterval);
    SteadyRate paints(kPaintInterval);
    for (int i = 0; i < count; ++i) {
        if (looks.Due() && StopRequested()) {
            EndRunEarly("Stopped by Right Button Click.");
            RedrawNow();
            return false;
        }
        m_nFileInWork = i;
        if (paints.Due())
            ShowFileInWork(true);
        // The entry's exact name: the list shows it as the code page can.
        switch (m_engine.CopyOrDivide(ExactFileName(i).c_str())) {
        case CopyEngine::FileOutcome::Copied:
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
        case CopyEngine::FileOutcome::NameNotDivisible:
            EndRunEarly("Dividing Copy Quit. Name Outside Code Page.");
            return false;
        }
    }
    return true;
}

void CCopyDlg::ShowFileInWork(bool paintNow)
{
    if (m_nFileInWork < 0 || m_listFiles.GetCurSel() == m_nFileInWork)
        return;
    if (paintNow) {
        m_listFiles.SetCurSel(m_nFileInWork);
        m_listFiles.UpdateWindow();
        return;
    }
    QuietList quiet(m_listFiles);
    m_listFiles.SetCurSel(m_nFileInWork);
}
