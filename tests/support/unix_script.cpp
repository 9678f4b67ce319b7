#include "unix_script.h"

#include <windows.h>

#include "dialog_template.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The first line of the marker, once the script has written it; false while it has not.
bool ReadMarker(const std::string& marker, std::string& result)
{
    const HANDLE file = CreateFileA(marker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char text[512] = {};
    DWORD got = 0;
    ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    DeleteFileA(marker.c_str());
    result.assign(text, got);
    result.erase(result.find_last_not_of("\r\n") + 1);
    return true;
}

}  // namespace

::testing::AssertionResult RunUnixScript(const std::string& script, const std::string& arguments,
                                         const std::string& markerFolder, int seconds)
{
    static LONG counter = 0;
    const std::string marker = markerFolder + "/" + std::to_string(GetCurrentProcessId()) + "_" +
                               std::to_string(InterlockedIncrement(&counter)) + ".done";
    const std::string markerDos = WindowsPath(marker);
    DeleteFileA(markerDos.c_str());

    const std::string what = script.substr(script.find_last_of('/') + 1) + " " + arguments;
    std::string commandLine = "Z:\\usr\\bin\\timeout --kill-after=2 " + std::to_string(seconds) + " /bin/bash " +
                              Quoted(script) + " " + arguments + " --done " + Quoted(marker);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA("Z:\\usr\\bin\\timeout", &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return ::testing::AssertionFailure() << "cannot start " << what << " (error " << GetLastError() << ")";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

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
