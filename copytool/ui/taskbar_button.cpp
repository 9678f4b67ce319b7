/*
 * Drives the window's taskbar progress through an ITaskbarList3 made on first need: the first
 * Apply calls List, which starts COM and creates the interface. A failure leaves the interface
 * null, so Apply does nothing until Recreate asks for a new one. Show drops calls that would
 * change nothing and passes the rest to Apply. Apply sends the state only when it differs from the
 * last one or when `all` is set, and records both state and percent. The destructor releases the
 * interface and ends COM only when COM was started here.
 */
#include <shobjidl.h>

#include "taskbar_button.h"

TaskbarButton::~TaskbarButton()
{
    if (m_list)
        m_list->Release();
    if (m_comStarted)
        CoUninitialize();
}

// Registered at static initialization. Every process that registers this string gets the same id,
// which is how the taskbar's message is recognized here.
const UINT TaskbarButton::kButtonCreatedMessage = ::RegisterWindowMessageW(L"TaskbarButtonCreated");

void TaskbarButton::AllowButtonCreatedMessage(HWND window)
{
    ::ChangeWindowMessageFilterEx(window, kButtonCreatedMessage, MSGFLT_ALLOW, nullptr);
}

ITaskbarList3* TaskbarButton::CreateList()
{
    ITaskbarList3* list = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(TaskbarList), nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaskbarList3),
                                reinterpret_cast<void**>(&list))))
        return nullptr;
    if (SUCCEEDED(list->HrInit()))
        return list;
    list->Release();
    return nullptr;
}

ITaskbarList3* TaskbarButton::List()
{
    if (m_asked)
        return m_list;
    m_asked = true;
    // Only a successful start, S_FALSE included, is balanced by the destructor's CoUninitialize.
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    m_list = CreateList();
    return m_list;
}

void TaskbarButton::Show(HWND window, TaskbarState state, int percent)
{
    // A percent matters only where a bar with a length is drawn. Setting it to -1 elsewhere keeps
    // a stale percent from making an unchanged None or Error look like a change.
    if (state != TaskbarState::Normal && state != TaskbarState::Paused)
        percent = -1;
    // Nothing to tell before the first run, nor when nothing changed.
    if ((!m_asked && state == TaskbarState::None) || (state == m_shownState && percent == m_shownPercent))
        return;
    Apply(window, state, percent, false);
}

void TaskbarButton::Recreate(HWND window)
{
    // Before the first run the new button shows what this one would: nothing.
    if (!m_asked)
        return;
    if (m_list)
        m_list->Release();
    m_list = CreateList();
    // A new button shows no progress: anything else is told again.
    if (m_shownState != TaskbarState::None)
        Apply(window, m_shownState, m_shownPercent, true);
}

void TaskbarButton::Apply(HWND window, TaskbarState state, int percent, bool all)
{
    ITaskbarList3* list = List();
    if (!list)
        return;
    TBPFLAG flag = TBPF_NOPROGRESS;
    switch (state) {
    case TaskbarState::None:
        flag = TBPF_NOPROGRESS;
        break;
    case TaskbarState::Normal:
        flag = TBPF_NORMAL;
        break;
    case TaskbarState::Paused:
        flag = TBPF_PAUSED;
        break;
    case TaskbarState::Error:
        flag = TBPF_ERROR;
        break;
    }
    if (all || state != m_shownState)
        list->SetProgressState(window, flag);
    if (state == TaskbarState::Error)
        list->SetProgressValue(window, 100, 100);  // a red bar needs a length to show
    else if (percent >= 0 && (all || percent != m_shownPercent))
        list->SetProgressValue(window, static_cast<ULONGLONG>(percent), 100);
    m_shownState = state;
    m_shownPercent = percent;
}

void TaskbarButton::FlashUnlessInFront(HWND window)
{
    if (GetForegroundWindow() == window)
        return;
    FLASHWINFO flash = {};
    flash.cbSize = sizeof flash;
    flash.hwnd = window;
    flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
}
