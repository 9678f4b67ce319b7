// The Copy command: the dialog's job and listing go to one run of the job
// runner, which its host runs (run_host.h); Close during a run.
#include <exception>

#include "copy_dlg.h"

namespace {

bool SameNames(const SourceListing& a, const SourceListing& b)
{
    if (a.listed != b.listed || a.sourceDir != b.sourceDir || a.folders != b.folders || a.files.size() != b.files.size())
        return false;
    for (size_t i = 0; i < a.files.size(); ++i)
        if (a.files[i].name != b.files[i].name)
            return false;
    return true;
}

}  // namespace

void CCopyDlg::OnCopy()
{
    if (m_host.Running())
        return;
    UpdateData(TRUE);
    // The lists may be old by now (another disk put in since they were
    // filled): a run copies the source as it is, and the lists show it.
    SourceListing fresh = ListSource(m_strSource);
    const bool changed = !SameNames(fresh, m_listing);
    m_listing = std::move(fresh);
    if (changed) {
        FillLists(m_listing);
        if (m_listFiles.GetCount() == 0 && !m_runner.Scripted())
            return;  // nothing to copy any more: the empty lists say so
    }
    m_btnCopy.EnableWindow(FALSE);
    const JobEntry job = ShownJob();
    SourceListing listing = std::move(m_listing);
    const RunHost::Ended ended = m_host.Run([&] { m_runner.Run(job, std::move(listing)); });
    m_listing = m_runner.TakeListing();
    if (ended.closeAsked)
        CDialog::OnCancel();
    // A failure that no step of the run turned into a result: the run has
    // ended as a failed copy ends, and the window shows the failure as it
    // shows any failure of a handler.
    if (ended.failure)
        std::rethrow_exception(ended.failure);
}

void CCopyDlg::OnCancel()
{
    if (!m_host.StopForClose())
        CDialog::OnCancel();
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
