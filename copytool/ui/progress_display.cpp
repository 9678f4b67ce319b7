#include "progress_display.h"

void ProgressDisplay::StartRun(HWND window)
{
    char title[256] = {};
    ::GetWindowTextA(window, title, sizeof title);
    m_title = title;
    m_shownCaption = title;
}

void ProgressDisplay::Show(HWND window, const RunProgress& progress)
{
    const std::string caption = progress.Caption(m_title);
    if (caption != m_shownCaption) {
        ::SetWindowTextA(window, caption.c_str());
        m_shownCaption = caption;
    }
    m_taskbar.Show(window, progress.Taskbar(), progress.Percent());
}
