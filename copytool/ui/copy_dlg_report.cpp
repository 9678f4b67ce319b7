// What a run reports, shown: each report arrives on the run's thread and is
// handed to the window's thread, which alone writes the status line, the
// caption, the taskbar button and the lists. Progress (a file started,
// bytes moved) is only noted on the run's thread and handed over at most
// four times a second; steps, listings, prompts and the end go at once.
#include "copy_dlg.h"
#include "run_status.h"

namespace {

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

bool CCopyDlg::StopRequested()
{
    return m_bStopRequested;
}

void CCopyDlg::ReportStep(RunStep step)
{
    OnWindowThread([this, step] {
        SelectFileInWork();
        if (step == RunStep::JobStarted) {
            // The job's paths, boxes and selected entry, as shown now: every
            // later status selects that entry again.
            UpdateData(TRUE);
        }
        if (step == RunStep::JobFinished) {
            // The lists are refilled next, by the next job or the end of the run.
            m_strStatus = StatusText(step);
            QuietList quiet(m_listFiles);
            UpdateData(FALSE);
            return;
        }
        ShowStatus(StatusText(step));
    });
}

void CCopyDlg::ReportPieceStarted(PieceWork work, const char* name, long long length)
{
    m_progress.StartPiece(name, length, work == PieceWork::Joined);
    OnWindowThread([this, work] {
        if (work == PieceWork::Joined)
            ShowStatus(kJoiningStatus);
        ShowProgress();
    });
    m_progressRate.Restart();
}

void CCopyDlg::ReportPassStarted(long long bytes)
{
    m_progress.StartPass(bytes);
}

void CCopyDlg::ReportBytes(long long bytes)
{
    m_progress.AddBytes(bytes);
    ProgressMoved();
}

void CCopyDlg::ReportFilesStarted(long long bytes)
{
    m_progress.StartFiles(bytes);
}

void CCopyDlg::ReportFile(int index, const SourceListing::File* file)
{
    if (index < 0) {
        m_bFileLoopEnded = true;
        return;
    }
    m_nFileInWork = index;
    m_progress.StartFile(file->shownName, file->entry.length);
    ProgressMoved();
}

void CCopyDlg::ProgressMoved()
{
    if (m_progressRate.Due())
        OnWindowThread([this] { ShowProgress(); });
}

void CCopyDlg::ReportRunEnd(RunEnd end)
{
    OnWindowThread([this, end] {
        SelectFileInWork();
        m_bRunning = false;
        if (end == RunEnd::Finished) {
            // Each job showed its end; the lists show the source again.
            EnableCopyIfReady();
        } else {
            m_strStatus = StatusText(end);
            UpdateData(FALSE);
            m_btnCopy.EnableWindow(TRUE);
        }
        m_progress.EndRun(IsErrorEnd(end));
        ShowProgress();
    });
}

void CCopyDlg::ShowJob(const JobEntry& job)
{
    OnWindowThread([this, &job] {
        m_strSource = job.source.c_str();
        m_strDest = job.dest.c_str();
        m_bRestore = job.restore ? 1 : 0;
        m_bNewerOnly = job.newerOnly ? 1 : 0;
        UpdateData(FALSE);
    });
}

void CCopyDlg::ShowListing(const SourceListing& listing)
{
    OnWindowThread([this, &listing] {
        m_nFileInWork = -1;
        FillLists(listing);
    });
}

void CCopyDlg::RemoveEntry(int index)
{
    OnWindowThread([this, index] { m_listFiles.DeleteString(index); });
}

void CCopyDlg::ShowStatus(const char* status)
{
    m_strStatus = status;
    UpdateData(FALSE);
}

void CCopyDlg::ShowProgress()
{
    SelectFileInWork();
    const std::string caption = m_progress.Caption(static_cast<const char*>(m_strTitle));
    if (caption != m_shownCaption) {
        ::SetWindowTextA(m_hWnd, caption.c_str());
        m_shownCaption = caption;
    }
    m_taskbar.Show(m_hWnd, m_progress.Taskbar(), m_progress.Percent());
}

void CCopyDlg::SelectFileInWork()
{
    if (m_nFileInWork >= 0 && m_listFiles.GetCurSel() != m_nFileInWork)
        m_listFiles.SetCurSel(m_nFileInWork);
    if (m_bFileLoopEnded) {
        m_nFileInWork = -1;
        m_bFileLoopEnded = false;
    }
}
