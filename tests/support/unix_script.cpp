#include "unix_script.h"

#include <windows.h>

#include <mutex>
#include <thread>

#include "dialog_template.h"
#include "test_text.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The first line of the marker, once the script has written it; false while it has not.
bool ReadMarker(const std::string& marker, std::string& result)
{
    const HANDLE file = CreateFileW(Wide(marker).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char text[512] = {};
    DWORD got = 0;
    ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    DeleteFileW(Wide(marker).c_str());
    result.assign(text, got);
    result.erase(result.find_last_not_of("\r\n") + 1);
    return true;
}

// Starts Unix programs from one thread that lives as long as the test
// program. Under Wine 8, once a thread that started a Unix program has ended,
// a message this process sends to a program started afterwards can stay
// unanswered for ever, SendMessageTimeout's limit included (seen on a fresh
// Debian 12: a disk changed from the thread that answers a prompt, then the
// registrar started). The thread is never ended; the process's end ends it.
class UnixStarter {
public:
    static UnixStarter& Instance()
    {
        static UnixStarter* const starter = new UnixStarter;  // never destroyed, like its thread
        return *starter;
    }

    // CreateProcess's result for `commandLine`; `error` is GetLastError's.
    bool Start(const wchar_t* program, const std::string& commandLine, DWORD* error)
    {
        std::lock_guard<std::mutex> one(m_callers);
        m_program = program;
        m_commandLine = Wide(commandLine);
        SetEvent(m_requested);
        WaitForSingleObject(m_done, INFINITE);
        *error = m_error;
        return m_started;
    }

private:
    UnixStarter()
        : m_requested(CreateEventW(nullptr, FALSE, FALSE, nullptr)), m_done(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
        std::thread([this] { Run(); }).detach();
    }

    void Run()
    {
        for (;;) {
            WaitForSingleObject(m_requested, INFINITE);
            STARTUPINFOW startup = {};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION process = {};
            m_started = CreateProcessW(m_program, &m_commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                       nullptr, &startup, &process) != FALSE;
            m_error = GetLastError();
            if (m_started) {
                CloseHandle(process.hThread);
                CloseHandle(process.hProcess);
            }
            SetEvent(m_done);
        }
    }

    std::mutex m_callers;
    HANDLE m_requested;
    HANDLE m_done;
    const wchar_t* m_program = nullptr;
    std::wstring m_commandLine;
    bool m_started = false;
    DWORD m_error = 0;
};

}  // namespace

::testing::AssertionResult RunUnixScript(const std::string& script, const std::string& arguments,
                                         const std::string& markerFolder, int seconds)
{
    static LONG counter = 0;
    const std::string marker = markerFolder + "/" + std::to_string(GetCurrentProcessId()) + "_" +
                               std::to_string(InterlockedIncrement(&counter)) + ".done";
    const std::string markerDos = WindowsPath(marker);
    DeleteFileW(Wide(markerDos).c_str());

    const std::string what = script.substr(script.find_last_of('/') + 1) + " " + arguments;
    const std::string commandLine = "Z:\\usr\\bin\\timeout --kill-after=2 " + std::to_string(seconds) + " /bin/bash " +
                              Quoted(script) + " " + arguments + " --done " + Quoted(marker);
    DWORD error = 0;
    if (!UnixStarter::Instance().Start(L"Z:\\usr\\bin\\timeout", commandLine, &error))
        return ::testing::AssertionFailure() << "cannot start " << what << " (error " << error << ")";

    const DWORD start = GetTickCount();
    std::string result;
    while (!ReadMarker(markerDos, result)) {
        // A little longer than the script may run, for timeout(1) to end it.
        if (GetTickCount() - start > static_cast<DWORD>(seconds + 3) * 1000)
            return ::testing::AssertionFailure() << what << " gave no done-marker within " << seconds << " s ("
                                                 << marker << ")";
        Sleep(20);
    }
    if (result == "ok")
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << result;
}
