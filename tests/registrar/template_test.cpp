// The registrar's template and resources, read back from the built ZELTRARg.EXE.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "template_check.h"

namespace {

const ExpectedDialog kDialog = {
    "ZELTRARg　v.1.1", 234, 201, 11, "ＭＳ Ｐゴシック", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_APPWINDOW,
    false,
};

const std::vector<ExpectedItem> kItems = {
    { 1001, L"Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_MULTILINE, 0, 7, 77, 220, 13 },
    { 1, L"Button", "&Execute", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 179, 8, 50, 18 },
    { 2, L"Button", "Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 179, 31, 50, 18 },
    { -1, L"Static",
      "ZELTRA.EXE用スクリプトファイル(*.ZLT)を，ZELTRA.EXEに関連付けします。\nZELTRA.EXEのフルパスを指定してください。",
      SS_LEFT, 0, 0, 7, 7, 163, 31 },
    { 1002, L"ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, WS_TABSTOP, 0, 7, 92,
      220, 91 },
    { -1, L"Button", "ZELTRA.EXEのフルパス", BS_GROUPBOX, 0, 0, 5, 65, 225, 121 },
    { -1, L"Static", "リストボックス項目のダブルクリックでフルパスに付加", SS_LEFT, 0, 0, 9, 188, 174, 9 },
    { 1004, L"Button", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 185, 54, 39, 13 },
};

TEST(RegistrarTemplateTest, DialogMatchesItsDesign)
{
    const DialogTemplate t = LoadDialogTemplate(RegistrarExePath(), 102);
    ExpectTemplate(t, kDialog, kItems);
    // The blank in the title is the ideographic one (U+3000).
    EXPECT_EQ(std::wstring(L"ZELTRARg\x3000v.1.1"), t.title);
}

TEST(RegistrarTemplateTest, IconManifestAndVersion)
{
    const std::string path = RegistrarExePath();
    EXPECT_EQ((std::vector<std::wstring>{ L"#128" }), ResourceNames(path, MAKEINTRESOURCEW(14)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(24)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(16)));

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(Wide(path).c_str(), &handle);
    ASSERT_NE(0u, size);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(Wide(path).c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length));
    EXPECT_EQ(MAKELONG(1, 1), info->dwFileVersionMS);
    wchar_t* name = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\041104B0\\OriginalFilename", reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ(L"ZELTRARg.EXE", name);
}

}  // namespace
