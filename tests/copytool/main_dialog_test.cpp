// The main dialog in this process: initial state, the bindings of its
// data exchange, the drag icon and the automatic start.
#include <gtest/gtest.h>

#include "copy_dlg.h"
#include "dialog_driver.h"

namespace {

// Each test gets a freshly created dialog and destroys it afterwards; if creation fails, the
// ASSERT in SetUp stops the test before its body runs.
class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }

    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    // Reads through the ANSI call into a 1,024-byte zeroed buffer, so a missing or empty control
    // gives "" and longer text comes back cut short.
    std::string Text(int id)
    {
        char buffer[1024] = {};
        GetWindowTextA(Item(id), buffer, sizeof buffer);
        return buffer;
    }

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
    EXPECT_EQ(0, dialog.m_nJobCount);
    EXPECT_EQ(0, dialog.m_bScriptLoaded);
    EXPECT_NE(nullptr, dialog.m_hIcon);
    // The dialog sets the same handle for both icon sizes, so WM_GETICON gives it back for
    // ICON_BIG and for ICON_SMALL.
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(dialog.m_hWnd, WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(dialog.m_hWnd, WM_GETICON, ICON_SMALL, 0));
}

TEST_F(MainDialogTest, ExchangeBindsEveryMemberToItsControl)
{
    dialog.m_strSource = "C:\\SRC";
    dialog.m_strDest = "A:\\";
    dialog.m_strStatus = "Copy Finished.";
    dialog.m_bRestore = 1;
    dialog.m_bNewerOnly = 0;
    // UpdateData(FALSE) copies the members into the controls; the TRUE call further down copies
    // the controls back into the members.
    dialog.UpdateData(FALSE);
    EXPECT_EQ("C:\\SRC", Text(IDE_SOURCE));
    EXPECT_EQ("A:\\", Text(IDE_DEST));
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ(BST_CHECKED, SendMessageA(Item(IDX_RESTORE), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(Item(IDX_NEWER_ONLY), BM_GETCHECK, 0, 0));

    SendMessageA(Item(IDL_FILES), LB_INSERTSTRING, -1, reinterpret_cast<LPARAM>("one.txt"));
    SendMessageA(Item(IDL_FILES), LB_INSERTSTRING, -1, reinterpret_cast<LPARAM>("two.txt"));
    SendMessageA(Item(IDL_FOLDERS), LB_INSERTSTRING, -1, reinterpret_cast<LPARAM>("SUB"));
    // List boxes exchange their selected entry's text, so the selections made here decide what
    // UpdateData(TRUE) puts into m_strSourceFile and m_strFolder.
    SendMessageA(Item(IDL_FILES), LB_SETCURSEL, 1, 0);
    SendMessageA(Item(IDL_FOLDERS), LB_SETCURSEL, 0, 0);
    dialog.UpdateData(TRUE);
    EXPECT_STREQ("two.txt", dialog.m_strSourceFile);
    EXPECT_STREQ("SUB", dialog.m_strFolder);
    // The exchange also attaches the control members to the dialog's items, which shows as equal
    // window handles.
    EXPECT_EQ(Item(IDE_SOURCE), dialog.m_editSource.m_hWnd);
    EXPECT_EQ(Item(IDE_STATUS), dialog.m_editStatus.m_hWnd);
    EXPECT_EQ(Item(IDCANCEL), dialog.m_btnClose.m_hWnd);
    EXPECT_EQ(Item(IDB_COPY), dialog.m_btnCopy.m_hWnd);
    EXPECT_EQ(Item(IDL_FILES), dialog.m_listFiles.m_hWnd);

    // Writing re-selects the file list entry that begins with the member's text.
    SendMessageA(Item(IDL_FILES), LB_SETCURSEL, 0, 0);
    // Index 0 is selected first so that a change is visible; "TWO" still selects "two.txt" at
    // index 1, so case does not matter in the match.
    dialog.m_strSourceFile = "TWO";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(1, SendMessageA(Item(IDL_FILES), LB_GETCURSEL, 0, 0));
}

TEST_F(MainDialogTest, DragIconIsTheApplicationIcon)
{
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(dialog.m_hWnd, WM_QUERYDRAGICON, 0, 0));
}

// The scripted run starts at the first normal paint and never again; a
// minimised window does not start it.
TEST_F(MainDialogTest, AutomaticStartHappensAtMostOncePerProcess)
{
    // AutoStartHasRun is static and so holds for the whole process; this assert needs no earlier
    // test in the process to have started a run.
    ASSERT_FALSE(CCopyDlg::AutoStartHasRun());
    ShowWindow(dialog.m_hWnd, SW_SHOWNORMAL);
    RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(CCopyDlg::AutoStartHasRun()) << "no script: no start";

    dialog.m_bScriptLoaded = 1;
    ShowWindow(dialog.m_hWnd, SW_MINIMIZE);
    // The window may stay un-minimised where no shell handles it, so the minimised check runs only
    // when IsIconic confirms the state.
    if (IsIconic(dialog.m_hWnd)) {
        RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_FALSE(CCopyDlg::AutoStartHasRun()) << "minimised: no start";
    }
    ShowWindow(dialog.m_hWnd, SW_RESTORE);
    // RDW_UPDATENOW paints before RedrawWindow returns, so the start has happened by the time the
    // next line checks it.
    RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(CCopyDlg::AutoStartHasRun());
}

}  // namespace
