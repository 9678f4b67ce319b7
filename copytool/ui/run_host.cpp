// The run's thread, and the window's messages while it works: the job
// runner runs on a thread of its own, so that however long a file takes
// (its writing, its flush, a checksum pass) the window keeps painting,
// moving and answering the system. The window's thread meanwhile handles
// the window's messages and the run's reports, and Run returns only when
// the run has ended, so a scripted start at the first paint and a click
// both end as before.
#include "run_host.h"

namespace {

struct RunThread {
    const std::function<void()>& run;
    std::exception_ptr failure;
};

}  // namespace

RunHost::Ended RunHost::Run(const std::function<void()>& run)
{
    m_running = true;
    m_closeAsked = false;
    m_stopRequested = false;
    m_display.StartRun(m_window.RunWindowHandle());
    // Set up for the run's thread before it starts. The caption and the
    // taskbar button change only once the run has gone on for a while: a
    // short run shows nothing but its status.
    m_noted.StartRun();
    m_progressRate.Restart();
    m_fileInWork = -1;
    m_fileLoopEnded = false;

    RunThread work{ run, nullptr };
    const HANDLE thread = m_windowThread.Open() ? ::CreateThread(nullptr, 0, RunThreadMain, &work, 0, nullptr) : nullptr;
    if (thread) {
        WaitForRun(thread);
        ::CloseHandle(thread);
    } else {
        RunThreadMain(&work);  // no thread to be had: the run keeps the window's
    }
    m_running = false;
    // Input that waited for the run is handled now, in the order it came.
    m_heldInput.Release();
    // A failure that no step of the run turned into a result ends it as a
    // failed copy ends it. The run's thread has ended: its notes are this
    // thread's now.
    if (work.failure)
        ReportRunEnd(RunEnd::IoError);
    return { m_closeAsked, work.failure };
}

bool RunHost::StopForClose()
{
    if (!m_running)
        return false;
    // Ending the program in the middle of a file would leave its work
    // folder for the next run to clear: the run stops as it does for the
    // right button, and the window closes then.
    m_stopRequested = true;
    m_closeAsked = true;
    return true;
}

DWORD WINAPI RunHost::RunThreadMain(void* parameter)
{
    RunThread& work = *static_cast<RunThread*>(parameter);
    work.failure = FailureOf(work.run);
    return 0;
}

void RunHost::WaitForRun(HANDLE thread)
{
    const HWND window = m_window.RunWindowHandle();
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            const HeldInput::Taken taken = m_heldInput.Take(window, message);
            if (taken == HeldInput::Taken::StopAsked)
                m_stopRequested = true;
            if (taken != HeldInput::Taken::No)
                continue;
            if (!::IsDialogMessageW(window, &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
        if (::MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0)
            break;
    }
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
}
