// Starts a built program in the test prefix, finds its windows, and ends it
// with the test. Paths, arguments and texts are UTF-8 (test_text.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The built programs, as Windows paths: ZELTRA_EXE and ZELTRARG_EXE from the
// environment (ctest sets both). Throw std::runtime_error when one is unset.
std::string ZeltraExePath();
std::string RegistrarExePath();

// A program the test started, directly or through the shell. It runs in a
// job object of its own that ends it, and whatever it starts, when the
// job's last handle closes: when this object goes (also when a failed
// ASSERT or an exception unwinds the test), and when the test program
// itself ends or is killed. So nothing a test starts outlives it, and
// nothing is left holding the output that ctest reads.
class RunningProgram {
public:
    // Starts `exePath` with `arguments` appended to its quoted path, after
    // two blanks, as the shell's association does.
    RunningProgram(const std::string& exePath, const std::string& arguments);
    // The same with the arguments in UTF-16, for paths the ANSI code page
    // cannot hold.
    RunningProgram(const std::string& exePath, const std::wstring& arguments);
    // Opens `document` with the shell's "open" verb, as a double-click in
    // Explorer does, and takes over the program the shell started.
    static std::unique_ptr<RunningProgram> OpenDocument(const std::string& document);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits for a visible top-level window of the program with this caption
    // (or, while a run shows its progress, a caption that ends " - " and it).
    HWND WaitForWindow(const std::wstring& caption, int milliseconds = 15000);
    bool WaitForExit(int milliseconds);
    // The window with the keyboard focus in the thread of the program's window.
    HWND FocusWindow();
    // Top-level windows the program has shown so far (counted by WaitForWindow/WaitForExit).
    size_t WindowsSeen() const { return m_windowsSeen; }
    DWORD ProcessId() const { return m_processId; }
    HANDLE Process() const { return m_process; }

private:
    explicit RunningProgram(HANDLE process);
    // Puts the process into a new job that ends it when closed; false when
    // the system refuses (the destructor then ends the process alone).
    bool JoinJob();
    // The program's visible windows now, counted into WindowsSeen.
    std::vector<HWND> CountWindows();

    HANDLE m_process = nullptr;
    HANDLE m_job = nullptr;
    DWORD m_processId = 0;
    size_t m_windowsSeen = 0;
};

// The text of control `id` of `window` (in any process), in UTF-8.
std::string ControlText(HWND window, int id);
// A visible top-level window of the process (with this caption, when given), or null.
HWND FindProgramWindow(DWORD processId, const wchar_t* caption = nullptr);
