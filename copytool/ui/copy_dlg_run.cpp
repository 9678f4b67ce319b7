// What a run shows in the dialog: its host calls these on the window's
// thread, and the dialog's data exchange writes them into the controls.
#include "copy_dlg.h"

namespace {

// Keeps the file list from painting while its selection moves, and leaves
// it to be painted with the window later: the list is about to be refilled
// or covered by a box.
class QuietList {
public:
    explicit QuietList(CListBox& list) : m_list(list)
    {
        m_shown = (::GetWindowLongW(list.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (m_shown)
            ::DefWindowProcW(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    }
    ~QuietList()
    {
        if (!m_shown)
            return;
        ::DefWindowProcW(m_list.m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    QuietList(const QuietList&) = delete;
    QuietList& operator=(const QuietList&) = delete;

private:
    CListBox& m_list;
    bool m_shown;
};

}  // namespace

void CCopyDlg::TakeShownJob()
{
    UpdateData(TRUE);
}

void CCopyDlg::ShowJob(const JobEntry& job)
{
    m_strSource = job.source.c_str();
    m_strDest = job.dest.c_str();
    m_bRestore = job.restore ? 1 : 0;
    m_bNewerOnly = job.newerOnly ? 1 : 0;
    UpdateData(FALSE);
}

void CCopyDlg::ShowListing(const SourceListing& listing)
{
    FillLists(listing);
}

void CCopyDlg::RemoveEntry(int index)
{
    m_listFiles.DeleteString(index);
}

void CCopyDlg::SelectEntry(int index)
{
    if (m_listFiles.GetCurSel() != index)
        m_listFiles.SetCurSel(index);
}

void CCopyDlg::ShowStatus(const char* status)
{
    m_strStatus = status;
    UpdateData(FALSE);
}

void CCopyDlg::ShowJobEndStatus(const char* status)
{
    m_strStatus = status;
    QuietList quiet(m_listFiles);
    UpdateData(FALSE);
}

void CCopyDlg::EnableCopy(bool always)
{
    if (always)
        m_btnCopy.EnableWindow(TRUE);
    else
        EnableCopyIfReady();
}
