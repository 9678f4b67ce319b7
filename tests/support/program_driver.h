// Starts a built program in the test prefix and finds its windows.
#pragma once

#include <windows.h>

#include <string>

std::string ZeltraExePath();

class RunningProgram {
public:
    // Starts `exePath` with `arguments` appended to its quoted path.
    RunningProgram(const std::string& exePath, const std::string& arguments);
    ~RunningProgram();  // ends the program when it still runs

    // Waits for a visible top-level window of the program with this caption.
    HWND WaitForWindow(const std::wstring& caption, int milliseconds = 15000);
    bool WaitForExit(int milliseconds);
    // The window with the keyboard focus in the program's user-interface thread.
    HWND FocusWindow();
    // Top-level windows the program has shown so far (counted by WaitForWindow/WaitForExit).
    size_t WindowsSeen() const { return m_windowsSeen; }
    DWORD ProcessId() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
    size_t m_windowsSeen = 0;
};

std::string ControlText(HWND window, int id);
// A visible top-level window of the process (with this caption, when given), or null.
HWND FindProgramWindow(DWORD processId, const wchar_t* caption = nullptr);
