// ZELTRA started as the shell starts it for a job script whose own path
// holds characters outside the ANSI code page (é and Korean under 932, and
// an emoji outside every code page): the script is found by its exact path
// and its job runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "temp_folder.h"
#include "test_text.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

TEST(ScriptPathJourney, AScriptWhosePathTheCodePageCannotHoldRunsItsJob)
{
    ASSERT_TRUE(CreateDisk("script_home", kFloppy));
    ASSERT_TRUE(InsertDisk('s', "script_home"));
    ASSERT_TRUE(CreateDisk("script_dest", kFloppy));
    ASSERT_TRUE(InsertDisk('r', "script_dest"));
    const std::string folder = "S:\\Çafé한😀";
    MakeFolder(folder);
    // A UTF-8 script that copies its own folder: the script and a photo.
    const std::string script = "/O\r\nS:\\Çafé한😀\r\nR:\\BACKUP\r\n";
    WriteBytes(folder + "\\JOBS.ZLT", script);
    WriteBytes(folder + "\\사진.jpg", "photo");

    // The command line of the shell's association: "program"  "script".
    std::unique_ptr<RunningProgram> started(new RunningProgram(ZeltraExePath(), L"\"" + Wide(folder) + L"\\JOBS.ZLT\""));
    ZeltraWindow zeltra(std::move(started), {}, {});
    ASSERT_NE(nullptr, zeltra.Window());
    // The job starts with the window: without the script the status stays empty.
    ASSERT_TRUE(PumpUntil([&] { return IsFinalStatus(zeltra.Text(kStatusEdit)); }, 20000))
        << "no run started: the script was not found";
    ASSERT_TRUE(zeltra.WaitForIdle());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(folder, zeltra.Text(kSourceEdit));
    EXPECT_EQ(script, ReadBytes("R:\\BACKUP\\JOBS.ZLT"));
    EXPECT_EQ("photo", ReadBytes("R:\\BACKUP\\사진.jpg"));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
