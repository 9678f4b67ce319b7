// The taskbar button after Explorer started again: the taskbar sends the
// window "TaskbarButtonCreated", and the dialog asks for the taskbar's
// interface afresh and shows on it at once what the button showed before.
// The main dialog runs in this process, its taskbar a recording stand-in
// (Wine's own taskbar interface shows and keeps nothing).
#include <gtest/gtest.h>

#include <thread>

#include "copy_dlg.h"
#include "taskbar_recorder.h"
#include "temp_folder.h"
#include "test_text.h"
#include "volumes.h"

namespace {

const UINT kButtonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated");

std::vector<TaskbarCall> CallsOf(const std::vector<TaskbarCall>& calls, int instance)
{
    std::vector<TaskbarCall> of;
    for (const TaskbarCall& call : calls) {
        if (call.instance == instance)
            of.push_back(call);
    }
    return of;
}

// The last percent `calls` showed, or -1.
long long LastPercent(const std::vector<TaskbarCall>& calls)
{
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->what == "SetProgressValue")
            return static_cast<long long>(call->value);
    }
    return -1;
}

bool ShowsRunningProgress(const std::vector<TaskbarCall>& calls)
{
    bool normal = false;
    for (const TaskbarCall& call : calls)
        normal = normal || (call.what == "SetProgressState" && call.value == TBPF_NORMAL);
    return normal && LastPercent(calls) > 0;
}

TEST(TaskbarButtonTest, AButtonMadeAfreshDuringARunShowsTheProgressAgainAtOnce)
{
    TaskbarRecorder taskbar;
    ASSERT_TRUE(taskbar.Registered());
    ASSERT_TRUE(CreateSlowDisk("slowbutton", "BIG.DAT", 16 * 1024 * 1024, 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "slowbutton"));
    TempFolder target;
    CCopyDlg dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND window = dialog.m_hWnd;

    // Every new window gets the message once its button is there: before a
    // run there is nothing to show, and nothing is asked of the taskbar.
    SendMessageW(window, kButtonCreated, 0, 0);
    EXPECT_EQ(0, taskbar.Created());

    SetDlgItemTextW(window, IDE_SOURCE, L"S:\\");
    SetDlgItemTextW(window, IDE_DEST, Wide(target.Path()).c_str());
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDB_COPY)));

    // Explorer starts again while the file is read: its message comes from
    // another thread while the window's thread serves the run.
    std::vector<TaskbarCall> beforeMessage;
    std::vector<TaskbarCall> afterMessage;
    int aliveAfterMessage = -1;
    std::thread explorer([&] {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(20)) {
            if (ShowsRunningProgress(taskbar.Calls()))
                break;
        }
        beforeMessage = taskbar.Calls();
        if (!ShowsRunningProgress(beforeMessage))
            return;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, kButtonCreated, 0, 0, SMTO_NORMAL, 10000, &result);
        afterMessage = taskbar.Calls();
        aliveAfterMessage = taskbar.Alive();
    });
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDB_COPY)));  // returns when the run has ended
    explorer.join();
    ASSERT_TRUE(ShowsRunningProgress(beforeMessage)) << "the run showed its progress on the button";
    ASSERT_EQ(2, taskbar.Created()) << "a new interface for the new button";
    EXPECT_EQ(1, aliveAfterMessage) << "the old interface was let go";

    // At once, before the run reported anything more: the old interface's
    // last state and percent, on the new one.
    const std::vector<TaskbarCall> before = CallsOf(afterMessage, 1);
    const std::vector<TaskbarCall> renewed = CallsOf(afterMessage, 2);
    ASSERT_EQ(3u, renewed.size());
    EXPECT_EQ("HrInit", renewed[0].what);
    EXPECT_EQ("SetProgressState", renewed[1].what);
    EXPECT_EQ(static_cast<ULONGLONG>(TBPF_NORMAL), renewed[1].value);
    EXPECT_EQ("SetProgressValue", renewed[2].what);
    EXPECT_EQ(LastPercent(before), static_cast<long long>(renewed[2].value));

    // The rest of the run goes to the new button only, up to its end.
    const std::vector<TaskbarCall> all = taskbar.Calls();
    EXPECT_EQ(before.size(), CallsOf(all, 1).size());
    const std::vector<TaskbarCall> later = CallsOf(all, 2);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ("SetProgressState", later.back().what);
    EXPECT_EQ(static_cast<ULONGLONG>(TBPF_NOPROGRESS), later.back().value);
    EXPECT_EQ(16u * 1024 * 1024, ReadBytes(target / "BIG.DAT").size());
    dialog.DestroyWindow();
}

}  // namespace
