/*
 * StartRun keeps the idle caption as the base title; Show builds each caption from it and writes
 * the caption only when it differs from the last one written.
 */
#include "progress_display.h"

#include "wide_text.h"
#include "wnd.h"

void ProgressDisplay::StartRun(HWND window)
{
    CWnd shown;
    shown.m_hWnd = window;
    m_title = shown.GetWindowText().str();
    // Counts the idle caption as already shown, so a first Show whose caption equals the title
    // writes nothing.
    m_shownCaption = m_title;
}

void ProgressDisplay::Show(HWND window, const RunProgress& progress)
{
    const std::string caption = progress.Caption(m_title);
    if (caption != m_shownCaption) {
        ::SetWindowTextW(window, WideFromUtf8(caption).c_str());
        m_shownCaption = caption;
    }
    m_taskbar.Show(window, progress.Taskbar(), progress.Percent());
}
