// The registrar's template and resources, read back from the built ZELTRARg.EXE.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"

namespace {

struct ExpectedItem {
    int id;
    const wchar_t* className;
    const char* text;  // UTF-8
    DWORD styleOn;     // bits that must be set
    DWORD styleOff;    // bits that must be clear
    short x, y, cx, cy;
};

const ExpectedItem kExpected[] = {
    { 1001, L"Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_MULTILINE, 7, 77, 220, 13 },
    { 1, L"Button", "&Execute", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 179, 8, 50, 18 },
    { 2, L"Button", "Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 179, 31, 50, 18 },
    { -1, L"Static",
      "ZELTRA.EXE用スクリプトファイル(*.ZLT)を，ZELTRA.EXEに関連付けします。\nZELTRA.EXEのフルパスを指定してください。",
      SS_LEFT, 0, 7, 7, 163, 31 },
    { 1002, L"ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, WS_TABSTOP, 7, 92, 220, 91 },
    { -1, L"Button", "ZELTRA.EXEのフルパス", BS_GROUPBOX, 0, 5, 65, 225, 121 },
    { -1, L"Static", "リストボックス項目のダブルクリックでフルパスに付加", SS_LEFT, 0, 9, 188, 174, 9 },
    { 1004, L"Button", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 0, 185, 54, 39, 13 },
};

TEST(RegistrarTemplateTest, DialogMatchesItsDesign)
{
    const DialogTemplate t = LoadDialogTemplate(RegistrarExePath(), 102);
    EXPECT_EQ(Wide("ZELTRARg　v.1.1"), t.title);
    EXPECT_EQ(std::wstring(L"ZELTRARg\x3000v.1.1"), t.title);
    EXPECT_EQ(234, t.cx);
    EXPECT_EQ(201, t.cy);
    EXPECT_EQ(11, t.pointSize);
    EXPECT_EQ(Wide("ＭＳ Ｐゴシック"), t.typeface);
    const DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(style, t.style & style);
    EXPECT_TRUE(t.exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(t.hasMenu);

    ASSERT_EQ(std::size(kExpected), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const TemplateItem& item = t.items[i];
        const ExpectedItem& want = kExpected[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(want.id, static_cast<short>(item.id));
        EXPECT_EQ(0, _wcsicmp(want.className, item.className.c_str()));
        EXPECT_EQ(Wide(want.text), item.text);
        if (want.className == std::wstring(L"Button"))
            EXPECT_EQ(want.styleOn & 0x0F, item.style & 0x0F);
        else if (want.className == std::wstring(L"Static"))
            EXPECT_EQ(want.styleOn & SS_TYPEMASK, item.style & SS_TYPEMASK);
        else
            EXPECT_EQ(want.styleOn, item.style & want.styleOn);
        EXPECT_EQ(want.styleOn & WS_TABSTOP, item.style & WS_TABSTOP);
        EXPECT_EQ(0u, item.style & want.styleOff);
        EXPECT_TRUE(item.style & WS_VISIBLE);
        EXPECT_EQ(want.x, item.x);
        EXPECT_EQ(want.y, item.y);
        EXPECT_EQ(want.cx, item.cx);
        EXPECT_EQ(want.cy, item.cy);
    }
}

TEST(RegistrarTemplateTest, IconManifestAndVersion)
{
    const std::string path = RegistrarExePath();
    EXPECT_EQ((std::vector<std::wstring>{ L"#128" }), ResourceNames(path, MAKEINTRESOURCEW(14)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(24)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(16)));

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_NE(0u, size);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length));
    EXPECT_EQ(MAKELONG(1, 1), info->dwFileVersionMS);
    char* name = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\041104B0\\OriginalFilename", reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ("ZELTRARg.EXE", name);
}

}  // namespace
