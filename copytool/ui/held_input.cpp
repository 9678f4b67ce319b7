#include "held_input.h"

namespace {

bool IsKey(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsClick(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE;
}

}  // namespace

HeldInput::Taken HeldInput::Take(HWND window, const MSG& message)
{
    if (message.hwnd != window && !::IsChild(window, message.hwnd))
        return Taken::No;
    if (message.message == WM_RBUTTONDOWN)
        return Taken::StopAsked;
    // A drop is refused: the run owns the paths until it has ended.
    if (message.message == WM_DROPFILES) {
        ::DragFinish(reinterpret_cast<HDROP>(message.wParam));
        return Taken::Refused;
    }
    if (!IsKey(message.message) && !IsClick(message.message))
        return Taken::No;
    // Close during a run stops it and closes the window after it.
    if (message.hwnd == ::GetDlgItem(window, IDCANCEL))
        return Taken::No;
    if (IsKey(message.message) && (message.wParam == VK_ESCAPE || message.wParam == VK_F4))
        return Taken::No;
    m_held.push_back(message);
    return Taken::Held;
}

void HeldInput::Release()
{
    for (const MSG& held : m_held)
        ::PostMessageW(held.hwnd, held.message, held.wParam, held.lParam);
    m_held.clear();
}
