// The Copy command: the dialog's job and listing go to one run of the job
// runner, which its host runs (run_host.h); Close during a run.
#include <exception>

#include "copy_dlg.h"

void CCopyDlg::OnCopy()
{
    if (m_host.Running())
        return;
    UpdateData(TRUE);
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
