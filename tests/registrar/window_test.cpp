// The registrar window in this process: its icon and the bindings of its
// data exchange.
#include <gtest/gtest.h>

#include "assoc_dlg.h"

namespace {

TEST(RegistrarWindowTest, IconAndDataExchange)
{
    CAssocDlg dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND window = dialog.m_hWnd;
    ASSERT_NE(nullptr, dialog.m_hIcon);
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.m_hIcon), SendMessageA(window, WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(GetDlgItem(window, IDE_EXE_PATH), dialog.m_editExePath.m_hWnd);
    EXPECT_EQ(GetDlgItem(window, IDL_ENTRIES), dialog.m_listEntries.m_hWnd);

    // Reading takes the field's text and the selected entry. (Typing runs
    // the completion, which empties the list: type first.)
    SetDlgItemTextA(window, IDE_EXE_PATH, "D:\\TOOLS\\");
    const HWND list = GetDlgItem(window, IDL_ENTRIES);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("one"));
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Two"));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    dialog.UpdateData(TRUE);
    EXPECT_STREQ("D:\\TOOLS\\", dialog.m_strExePath);
    EXPECT_STREQ("Two", dialog.m_strListEntry);

    // Writing sets the field without running the completion, and selects
    // the first entry that begins with the member.
    dialog.m_strExePath = "E:\\X.EXE";
    dialog.m_strListEntry = "ON";
    dialog.UpdateData(FALSE);
    char text[64] = {};
    GetDlgItemTextA(window, IDE_EXE_PATH, text, sizeof text);
    EXPECT_STREQ("E:\\X.EXE", text);
    EXPECT_EQ(2, SendMessageA(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageA(list, LB_GETCURSEL, 0, 0));
    dialog.DestroyWindow();
}

}  // namespace
