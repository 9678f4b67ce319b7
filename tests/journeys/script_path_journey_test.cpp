// ZELTRA started as the shell starts it for a job script whose own path
// holds characters outside the ANSI code page (é and Korean under 932, and
// an emoji outside every code page): the script is found by its exact path
// and its job runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "volumes.h"
#include "zeltra_window.h"

namespace {

void WriteExact(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadExact(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(4096, '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::wstring WindowText(HWND window, int id)
{
    wchar_t text[1024] = {};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDlgItem(window, id), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000,
                        &result);
    return text;
}

TEST(ScriptPathJourney, AScriptWhosePathTheCodePageCannotHoldRunsItsJob)
{
    ASSERT_TRUE(CreateDisk("script_home", kFloppy));
    ASSERT_TRUE(InsertDisk('s', "script_home"));
    ASSERT_TRUE(CreateDisk("script_dest", kFloppy));
    ASSERT_TRUE(InsertDisk('r', "script_dest"));
    const std::wstring folder = L"S:\\Çafé한😀";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // A UTF-8 script that copies its own folder: the script and a photo.
    const std::string script = "/O\r\nS:\\Çafé한😀\r\nR:\\BACKUP\r\n";
    WriteExact(folder + L"\\JOBS.ZLT", script);
    WriteExact(folder + L"\\사진.jpg", "photo");

    // The command line of the shell's association: "program"  "script".
    std::unique_ptr<RunningProgram> started(new RunningProgram(ZeltraExePath(), L"\"" + folder + L"\\JOBS.ZLT\""));
    ZeltraWindow zeltra(std::move(started), {}, {});
    ASSERT_NE(nullptr, zeltra.Window());
    // The job starts with the window: without the script the status stays empty.
    ASSERT_TRUE(PumpUntil([&] { return IsFinalStatus(zeltra.Text(kStatusEdit)); }, 20000))
        << "no run started: the script was not found";
    ASSERT_TRUE(zeltra.WaitForIdle());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(folder, WindowText(zeltra.Window(), kSourceEdit));
    EXPECT_EQ(script, ReadExact(L"R:\\BACKUP\\JOBS.ZLT"));
    EXPECT_EQ("photo", ReadExact(L"R:\\BACKUP\\사진.jpg"));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
