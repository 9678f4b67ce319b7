#include "volumes.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "dialog_template.h"

namespace {

const DWORD kTimeoutMs = 20000;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Runs volume.sh with `arguments`. Wine starts the Unix program but cannot
// wait for it, so the script's done-marker tells when it has finished.
::testing::AssertionResult RunVolumeScript(const std::string& arguments)
{
    const std::string root = Environment("VOLUME_ROOT");
    const std::string sources = Environment("TEST_SOURCE_DIR");
    if (root.empty() || sources.empty())
        return ::testing::AssertionFailure() << "VOLUME_ROOT and TEST_SOURCE_DIR must be set (run the tests through ctest)";

    static LONG counter = 0;
    const std::string marker = root + "/markers/" + std::to_string(GetCurrentProcessId()) + "_" +
                               std::to_string(InterlockedIncrement(&counter));
    const std::string markerDos = WindowsPath(marker);
    DeleteFileA(markerDos.c_str());

    std::string commandLine = "Z:\\bin\\bash " + Quoted(sources + "/volumes/volume.sh") + " " + arguments +
                              " --done " + Quoted(marker);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA("Z:\\bin\\bash", &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return ::testing::AssertionFailure() << "cannot start bash for volume.sh " << arguments << " (error "
                                             << GetLastError() << ")";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const DWORD start = GetTickCount();
    for (;;) {
        const HANDLE file = CreateFileA(markerDos.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char text[512] = {};
            DWORD got = 0;
            ReadFile(file, text, sizeof text - 1, &got, nullptr);
            CloseHandle(file);
            DeleteFileA(markerDos.c_str());
            std::string result(text, got);
            while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
                result.pop_back();
            if (result == "ok")
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "volume.sh " << arguments << ": " << result;
        }
        if (GetTickCount() - start > kTimeoutMs)
            return ::testing::AssertionFailure() << "volume.sh " << arguments << " gave no done-marker within "
                                                 << kTimeoutMs / 1000 << " s (" << marker << ")";
        Sleep(20);
    }
}

}  // namespace

::testing::AssertionResult CreateDisk(const std::string& name, long long bytes)
{
    return RunVolumeScript("disk " + Quoted(name) + " " + std::to_string(bytes));
}

::testing::AssertionResult InsertDisk(char letter, const std::string& name)
{
    return RunVolumeScript("insert " + std::string(1, letter) + " " + Quoted(name));
}

::testing::AssertionResult EjectDisk(char letter)
{
    return RunVolumeScript("eject " + std::string(1, letter));
}

::testing::AssertionResult NestDisk(const std::string& name, char letter, const std::string& folder)
{
    return RunVolumeScript("nest " + Quoted(name) + " " + std::string(1, letter) + " " + Quoted(folder));
}
