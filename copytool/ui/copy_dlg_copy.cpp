// The Copy command: the job runner runs on a thread of its own, so that
// however long a file takes (its writing, its flush, a checksum pass) the
// window keeps painting, moving and answering the system. The window's
// thread meanwhile handles the window's messages and the run's reports,
// and returns from the command only when the run has ended, so a scripted
// start at the first paint and a click both end as before.
#include <exception>

#include "copy_dlg.h"

namespace {

// A private message: the run's thread hands a piece of work to the window's.
const UINT kRunWorkMessage = WM_APP + 1;

struct RunThread {
    JobRunner& runner;
    JobEntry job;
    SourceListing listing;
    std::exception_ptr failure;
};

DWORD WINAPI RunThreadMain(void* parameter)
{
    RunThread& run = *static_cast<RunThread*>(parameter);
    try {
        run.runner.Run(run.job, std::move(run.listing));
    } catch (...) {
        run.failure = std::current_exception();
    }
    return 0;
}

bool IsKey(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsClick(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE;
}

}  // namespace

void CCopyDlg::OnCopy()
{
    if (m_bRunning)
        return;
    UpdateData(TRUE);
    m_bRunning = true;
    m_bStopRequested = false;
    m_bCloseAfterRun = false;
    m_nFileInWork = -1;
    m_bFileLoopEnded = false;
    m_btnCopy.EnableWindow(FALSE);
    // The caption and the taskbar button change only once the run has gone
    // on for a while: a short run shows nothing but its status.
    m_progress.StartRun();
    m_progressRate.Restart();

    RunThread run{ m_runner, ShownJob(), std::move(m_listing), nullptr };
    const HANDLE thread = ::CreateThread(nullptr, 0, RunThreadMain, &run, 0, nullptr);
    if (thread) {
        WaitForRun(thread);
        ::CloseHandle(thread);
    } else {
        RunThreadMain(&run);  // no thread to be had: the run keeps the window's
    }
    m_listing = m_runner.TakeListing();
    m_bRunning = false;

    // Input that waited for the run is handled now, in the order it came.
    for (const MSG& held : m_heldInput)
        ::PostMessageA(held.hwnd, held.message, held.wParam, held.lParam);
    m_heldInput.clear();
    if (run.failure) {
        // A failure that no step of the run turned into a result: the
        // window shows it as it shows any failure of a handler.
        m_progress.EndRun(true);
        ShowProgress();
        std::rethrow_exception(run.failure);
    }
    if (m_bCloseAfterRun)
        CDialog::OnCancel();
}

void CCopyDlg::OnCancel()
{
    if (!m_bRunning) {
        CDialog::OnCancel();
        return;
    }
    // Ending the program in the middle of a file would leave its work
    // folder for the next run to clear: the run stops as it does for the
    // right button, and the window closes then.
    m_bStopRequested = true;
    m_bCloseAfterRun = true;
}

void CCopyDlg::WaitForRun(HANDLE thread)
{
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            if (TakeInputDuringRun(message))
                continue;
            if (!::IsDialogMessageA(m_hWnd, &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
        }
        if (::MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0)
            break;
    }
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
}

bool CCopyDlg::TakeInputDuringRun(const MSG& message)
{
    if (message.hwnd != m_hWnd && !::IsChild(m_hWnd, message.hwnd))
        return false;
    if (message.message == WM_RBUTTONDOWN) {
        m_bStopRequested = true;
        return true;
    }
    // A drop is refused: the run owns the paths until it has ended.
    if (message.message == WM_DROPFILES) {
        ::DragFinish(reinterpret_cast<HDROP>(message.wParam));
        return true;
    }
    if (!IsKey(message.message) && !IsClick(message.message))
        return false;
    // Close (its button, Escape, Alt+F4) is handled now: see OnCancel.
    if (message.hwnd == m_btnClose.m_hWnd)
        return false;
    if (IsKey(message.message) && (message.wParam == VK_ESCAPE || message.wParam == VK_F4))
        return false;
    m_heldInput.push_back(message);
    return true;
}

void CCopyDlg::OnWindowThread(const std::function<void()>& work)
{
    if (::GetCurrentThreadId() == m_windowThread) {
        work();
        return;
    }
    ::SendMessageA(m_hWnd, kRunWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
}

bool CCopyDlg::OnOtherMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR* result)
{
    if (message != kRunWorkMessage)
        return false;
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    *result = 0;
    return true;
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
