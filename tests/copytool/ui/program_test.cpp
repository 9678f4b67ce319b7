// The built ZELTRA.EXE started as a user starts it, driven from outside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"

namespace {

// Each closer gets a fresh process: its window is checked for the idle start state, Enter is
// tried, then that closer alone must end the process.
TEST(ProgramTest, StartsIdleAndEveryCloseEndsTheProcess)
{
    // The closers post rather than send, so the test thread never waits inside the program's own
    // message handling.
    const std::vector<std::pair<const char*, std::function<void(HWND)>>> closers = {
        { "Close button", [](HWND w) { PostMessageA(GetDlgItem(w, IDCANCEL), BM_CLICK, 0, 0); } },
        { "Escape key", [](HWND w) { PostMessageA(GetDlgItem(w, 1000), WM_KEYDOWN, VK_ESCAPE, 0); } },
        { "close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); } },
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.first);
        RunningProgram program(ZeltraExePath(), "");
        const HWND window = program.WaitForWindow(L"ZELTRA v.2.7");
        ASSERT_NE(nullptr, window);
        EXPECT_EQ("", ControlText(window, 1000));
        EXPECT_EQ("", ControlText(window, 1003));
        EXPECT_EQ("", ControlText(window, 1007));
        EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(window, 1008), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_UNCHECKED, SendMessageA(GetDlgItem(window, 1005), BM_GETCHECK, 0, 0));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, 1002)));
        // Control 1000 holds focus at start, which is why the Escape closer posts its key there.
        EXPECT_EQ(GetDlgItem(window, 1000), program.FocusWindow());

        // Enter with Copy disabled starts nothing.
        PostMessageA(GetDlgItem(window, 1000), WM_KEYDOWN, VK_RETURN, 0);
        closer.second(window);
        // A closer that fails to end the process shows here after at most 10000 ms, not as a hang.
        EXPECT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(1u, program.WindowsSeen());
    }
}

}  // namespace
