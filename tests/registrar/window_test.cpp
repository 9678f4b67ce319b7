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

    // Reading takes the field's text and the selected entry, as UTF-8 (é is
    // outside the code page). (Typing runs the completion, which empties
    // the list: type first.)
    SetDlgItemTextW(window, IDE_EXE_PATH, L"D:\\caf\u00E9\\");
    const HWND list = GetDlgItem(window, IDL_ENTRIES);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"one"));
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Two \u8868"));
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    dialog.UpdateData(TRUE);
    EXPECT_STREQ("D:\\café\\", dialog.m_strExePath);
    EXPECT_STREQ("Two 表", dialog.m_strListEntry);

    // Writing sets the field without running the completion, and selects
    // the first entry that begins with the member.
    dialog.m_strExePath = "E:\\表\\X.EXE";
    dialog.m_strListEntry = "ON";
    dialog.UpdateData(FALSE);
    wchar_t text[64] = {};
    GetDlgItemTextW(window, IDE_EXE_PATH, text, 64);
    EXPECT_STREQ(L"E:\\\u8868\\X.EXE", text);
    EXPECT_EQ(2, SendMessageA(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageA(list, LB_GETCURSEL, 0, 0));
    dialog.DestroyWindow();
}

}  // namespace
