#include "program_driver.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "dialog_template.h"

namespace {

struct Search {
    DWORD processId;
    std::wstring caption;  // empty: any caption
    HWND found;
    size_t visible;
};

BOOL CALLBACK FindProc(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    ++search->visible;
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if ((search->caption.empty() || search->caption == caption) && !search->found)
        search->found = window;
    return TRUE;
}

}  // namespace

std::string ZeltraExePath()
{
    const char* path = std::getenv("ZELTRA_EXE");
    if (!path)
        throw std::runtime_error("ZELTRA_EXE is not set");
    return WindowsPath(path);
}

RunningProgram::RunningProgram(const std::string& exePath, const std::string& arguments)
{
    std::string commandLine = "\"" + exePath + "\"";
    if (!arguments.empty())
        commandLine += "  " + arguments;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
        throw std::runtime_error("cannot start " + exePath);
}

RunningProgram::~RunningProgram()
{
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

HWND RunningProgram::WaitForWindow(const std::wstring& caption, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        Search search = { m_info.dwProcessId, caption, nullptr, 0 };
        EnumWindows(FindProc, reinterpret_cast<LPARAM>(&search));
        if (search.visible > m_windowsSeen)
            m_windowsSeen = search.visible;
        if (search.found)
            return search.found;
        Sleep(20);
    }
    return nullptr;
}

bool RunningProgram::WaitForExit(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (WaitForSingleObject(m_info.hProcess, 20) == WAIT_OBJECT_0)
            return true;
        Search search = { m_info.dwProcessId, L"", nullptr, 0 };
        EnumWindows(FindProc, reinterpret_cast<LPARAM>(&search));
        if (search.visible > m_windowsSeen)
            m_windowsSeen = search.visible;
    }
    return false;
}

HWND RunningProgram::FocusWindow()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(m_info.dwThreadId, &info))
        return nullptr;
    return info.hwndFocus;
}

std::string ControlText(HWND window, int id)
{
    // GetWindowText does not read a control of another process: ask the control.
    char buffer[2048] = {};
    SendMessageA(GetDlgItem(window, id), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

HWND FindProgramWindow(DWORD processId, const wchar_t* caption)
{
    Search search = { processId, caption ? caption : L"", nullptr, 0 };
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
