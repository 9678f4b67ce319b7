// The built ZELTRARg.EXE started as a user starts it, driven from outside.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "registry_access.h"

namespace {

const wchar_t kCaption[] = L"ZELTRARg\x3000v.1.1";

TEST(RegistrarProgramTest, OffersZeltraBesideItAndEnterRegistersIt)
{
    const ScriptTypeRemoved removed;
    const std::string exe = RegistrarExePath();
    const std::string expected = exe.substr(0, exe.rfind('\\') + 1) + "ZELTRA.EXE";

    RunningProgram program(exe, "");
    const HWND window = program.WaitForWindow(kCaption);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(expected, ControlText(window, 1001));
    EXPECT_EQ(0, SendDlgItemMessageA(window, 1002, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(GetDlgItem(window, 1001), program.FocusWindow());

    // Enter in the path field is Execute: the notice, and the window stays.
    {
        BoxAnswerer answerer({ IDOK }, {}, IDOK, program.ProcessId());
        PostMessageA(GetDlgItem(window, 1001), WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(PumpUntil([&] { return answerer.Count() == 1 && FindMessageBox(program.ProcessId()) == nullptr; },
                              10000));
        EXPECT_EQ(Wide("*.ZLTの関連付けを行ないました。"), answerer.Seen()[0].text);
    }
    EXPECT_EQ("\"" + expected + "\"  \"%1\"", DefaultValue("ZLTfile\\Shell\\open\\command"));
    EXPECT_FALSE(program.WaitForExit(300));
    EXPECT_TRUE(IsWindow(window));

    PostMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(1u, program.WindowsSeen());
}

}  // namespace
