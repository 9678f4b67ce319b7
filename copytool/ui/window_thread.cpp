/*
 * Hands work to the thread that opened it by sending a private message to a message-only window
 * that thread owns. SendMessageW blocks the caller until WindowProc has run the work on that
 * thread. The work and the failure it caught travel in a HandedWork on the caller's stack, which
 * lives until the send returns. Open must run first on the receiving thread, because it records
 * that thread and the window belongs to it.
 */
#include "window_thread.h"

#include <exception>

namespace {

const UINT kCallMessage = WM_APP + 1;
const wchar_t kClassName[] = L"ZeltraWindowThread";

// The work handed over, and what became of it.
struct HandedWork {
    const std::function<void()>& work;
    std::exception_ptr failure;
};

}  // namespace

WindowThread::~WindowThread()
{
    if (m_window)
        ::DestroyWindow(m_window);
}

bool WindowThread::Open()
{
    if (m_window)
        return true;
    // The class is registered once per process, and a failed registration stays failed for every
    // later Open.
    static const ATOM windowClass = [] {
        WNDCLASSEXW description = {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = WindowProc;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.lpszClassName = kClassName;
        return ::RegisterClassExW(&description);
    }();
    if (!windowClass)
        return false;
    m_window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    m_thread = ::GetCurrentThreadId();
    return m_window != nullptr;
}

void WindowThread::Call(const std::function<void()>& work)
{
    if (!m_window || ::GetCurrentThreadId() == m_thread) {
        work();
        return;
    }
    HandedWork handed{ work, nullptr };
    ::SendMessageW(m_window, kCallMessage, 0, reinterpret_cast<LPARAM>(&handed));
    if (handed.failure)
        std::rethrow_exception(handed.failure);
}

LRESULT CALLBACK WindowThread::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kCallMessage)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The caller's thread gets the failure.
    HandedWork& handed = *reinterpret_cast<HandedWork*>(lParam);
    handed.failure = FailureOf(handed.work);
    return 0;
}
