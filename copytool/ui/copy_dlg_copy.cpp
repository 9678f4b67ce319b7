// The Copy command, and what a run shows: the job runner runs it; the
// dialog shows the jobs, the listings, the file in work and the statuses
// the runner reports, and the run's end.
#include "copy_dlg.h"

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

void CCopyDlg::OnCopy()
{
    const RunResult result = m_runner.Run(m_listing);
    if (result.end == RunEnd::Finished)
        return;  // each job showed its end
    m_strStatus = result.status;
    UpdateData(FALSE);
    m_btnCopy.EnableWindow(TRUE);
    // No window message was handled during the run.
    RedrawNow();
}

void CCopyDlg::ShowJob(const JobEntry& job)
{
    m_strSource = job.source.c_str();
    m_strDest = job.dest.c_str();
    m_bRestore = job.restore ? 1 : 0;
    m_bNewerOnly = job.newerOnly ? 1 : 0;
    UpdateData(FALSE);
    OnChangeDest();
}

void CCopyDlg::ShowJobStart()
{
    UpdateData(TRUE);
    m_btnCopy.EnableWindow(FALSE);
}

JobEntry CCopyDlg::ShownJob() const
{
    JobEntry job;
    job.source = static_cast<const char*>(m_strSource);
    job.dest = static_cast<const char*>(m_strDest);
    job.restore = m_bRestore != 0;
    job.newerOnly = m_bNewerOnly != 0;
    return job;
}

void CCopyDlg::RemoveEntry(int index)
{
    m_listing.files.erase(m_listing.files.begin() + index);
    m_listFiles.DeleteString(index);
}

void CCopyDlg::ShowJobEnd(const char* status)
{
    m_btnCopy.EnableWindow(TRUE);
    m_strStatus = status;
    // The lists are refilled next, by the next job or the end of the run.
    QuietList quiet(m_listFiles);
    UpdateData(FALSE);
}

void CCopyDlg::ShowFileInWork(int index, bool paintNow)
{
    if (index < 0) {
        SelectFileInWork(false);
        m_nFileInWork = -1;
        return;
    }
    m_nFileInWork = index;
    if (paintNow)
        SelectFileInWork(true);
}

void CCopyDlg::SelectFileInWork(bool paintNow)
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
