// The main dialog in this process: its initial state, the controls a run
// takes its job from and shows its end in, and the drag icon.
#include <gtest/gtest.h>

#include "copy_dlg.h"
#include "dialog_driver.h"
#include "temp_folder.h"

namespace {

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }

    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    std::string Text(int id)
    {
        wchar_t buffer[1024] = {};
        GetWindowTextW(Item(id), buffer, 1024);
        return Utf8Text(buffer);
    }
    void Type(int id, const std::string& text) { SetWindowTextW(Item(id), Wide(text).c_str()); }
    void SetCheck(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    void ClickCopy()
    {
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDB_COPY)));
    }
    int Selection() { return static_cast<int>(SendMessageA(Item(IDL_FILES), LB_GETCURSEL, 0, 0)); }

    CCopyDlg dialog;
};

TEST_F(MainDialogTest, StartsEmptyWithNewerOnlyCheckedAndCopyDisabled)
{
    EXPECT_EQ("", Text(IDE_SOURCE));
    EXPECT_EQ("", Text(IDE_DEST));
    EXPECT_EQ("", Text(IDE_STATUS));
    EXPECT_EQ(0, SendMessageA(Item(IDL_FILES), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageA(Item(IDL_FOLDERS), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(Item(IDX_RESTORE), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_CHECKED, SendMessageA(Item(IDX_NEWER_ONLY), BM_GETCHECK, 0, 0));
    EXPECT_FALSE(IsWindowEnabled(Item(IDB_COPY)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDCANCEL)));
}

// The icon of the title bar, the task switcher and a minimised window's drag.
TEST_F(MainDialogTest, TheApplicationIconIsTheWindowsAndTheDragIcon)
{
    const LRESULT icon = SendMessageA(dialog.m_hWnd, WM_GETICON, ICON_BIG, 0);
    EXPECT_NE(0, icon);
    EXPECT_EQ(icon, SendMessageA(dialog.m_hWnd, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(icon, SendMessageA(dialog.m_hWnd, WM_QUERYDRAGICON, 0, 0));
}

// A run takes its job from the controls: the paths and both boxes as they
// are when Copy is clicked. Its end shows in the status line, and the file
// list is listed afresh (the first entry selected).
TEST_F(MainDialogTest, ARunTakesItsJobFromTheControlsAndShowsItsEnd)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "one.txt", "new one");
    WriteBytes(source / "two.txt", "new two");
    SetLastWriteSeconds(source / "one.txt", 1300000000);
    SetLastWriteSeconds(source / "two.txt", 1300000000);
    for (const char* name : { "one.txt", "two.txt" }) {
        WriteBytes(target / name, "newer copy");
        SetLastWriteSeconds(target / name, 1400000000);
    }
    Type(IDE_SOURCE, source.Path());
    Type(IDE_DEST, target.Path());
    SendMessageA(Item(IDL_FILES), LB_SETCURSEL, 1, 0);

    ClickCopy();  // Newer Only: the newer copies stay
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ("newer copy", ReadBytes(target / "one.txt"));
    EXPECT_EQ(0, Selection());
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));

    SetCheck(IDX_NEWER_ONLY, false);
    Type(IDE_STATUS, "");
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ("new one", ReadBytes(target / "one.txt"));
    EXPECT_EQ("new two", ReadBytes(target / "two.txt"));
    EXPECT_EQ(source.Path(), Text(IDE_SOURCE));
    EXPECT_EQ(target.Path(), Text(IDE_DEST));
}

}  // namespace
