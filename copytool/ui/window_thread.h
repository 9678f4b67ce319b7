// WindowThread: runs a piece of work on the thread that opened it, called
// from any thread, and waits for it; a failure of the work is thrown again
// on the calling thread. The work goes through a message-only window, so
// it runs whenever that thread handles messages: in its own loop and in
// the modal loops of its boxes.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

// Runs `work` and gives back what it threw (null when nothing): no failure
// may cross into the system from a thread's or a window's procedure.
inline std::exception_ptr FailureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class WindowThread {
public:
    WindowThread() = default;
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // On the window's thread; false when no window for the hand-over could
    // be made (the work then stays on this thread).
    bool Open();
    // Runs `work` on the window's thread and returns when it is done; runs
    // it at once when called there, or before Open succeeded.
    void Call(const std::function<void()>& work);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    DWORD m_thread = 0;
};
