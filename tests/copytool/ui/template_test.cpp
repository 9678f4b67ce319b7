// The main dialog's template and resources, read back from the built ZELTRA.EXE.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "template_check.h"

namespace {

// Both list boxes share this style; LBS_SORT keeps their entries in sorted order.
const DWORD kList = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;

// The expected caption, sizes, font and window styles of the main dialog.
const ExpectedDialog kDialog = {
    "ZELTRA v.2.7", 288, 183, 11, "ＭＳ Ｐゴシック", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_APPWINDOW,
    false,
};

// Each row gives an item's control id, window class, text, style sets and position and size in
// dialog units; -1 marks items that carry no id.
const std::vector<ExpectedItem> kItems = {
    { 1000, L"Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 15, 198, 13 },
    { 1003, L"Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 11, 46, 197, 13 },
    { 1005, L"Button", "&Restore", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 13, 66, 41, 10 },
    { 1008, L"Button", "&Newer Only", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 69, 66, 54, 10 },
    { 1002, L"Button", "&Copy", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 230, 6, 47, 25 },
    { 2, L"Button", "Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 230, 38, 47, 25 },
    { 1001, L"ListBox", "", kList, WS_TABSTOP, 0, 10, 88, 174, 71 },
    { -1, L"Button", "Source Path", BS_GROUPBOX, 0, 0, 6, 4, 208, 27 },
    { -1, L"Button", "Destination Path", BS_GROUPBOX, 0, 0, 6, 35, 208, 27 },
    { 1004, L"ListBox", "", kList, WS_TABSTOP, 0, 195, 89, 82, 71 },
    { -1, L"Button", "Source File", BS_GROUPBOX, 0, 0, 6, 78, 182, 86 },
    { -1, L"Button", "Folder", BS_GROUPBOX, 0, 0, 191, 78, 90, 86 },
    { -1, L"Static", "#129", SS_BITMAP, 0, 0, 201, 169, 76, 9 },
    { 1007, L"Edit", "", ES_READONLY | ES_AUTOHSCROLL, WS_BORDER | WS_TABSTOP, WS_EX_STATICEDGE, 31, 168, 140, 12 },
};

// Dialog resource 102 is read straight from the built program and compared field by field.
TEST(TemplateTest, MainDialogMatchesItsDesign)
{
    ExpectTemplate(LoadDialogTemplate(ZeltraExePath(), 102), kDialog, kItems);
}

TEST(TemplateTest, IconsBitmapManifestAndVersion)
{
    const std::string path = ZeltraExePath();
    // Resource types 14, 2, 24 and 16 are the standard group icon, bitmap, manifest and version
    // types. A leading # marks a numeric name, and each list must match exactly, so any extra
    // resource fails.
    EXPECT_EQ((std::vector<std::wstring>{ L"#128", L"#130", L"#131" }), ResourceNames(path, MAKEINTRESOURCEW(14)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#129" }), ResourceNames(path, MAKEINTRESOURCEW(2)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(24)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(16)));

    // Loading as a data file maps the resources without running any of the program's code.
    const HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    const HRSRC bitmap = FindResourceW(module, MAKEINTRESOURCEW(129), MAKEINTRESOURCEW(2));
    ASSERT_NE(nullptr, bitmap);
    // A bitmap resource starts with its BITMAPINFOHEADER, with no file header in front of it.
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, bitmap)));
    EXPECT_EQ(151, header->biWidth);
    EXPECT_EQ(16, header->biHeight);
    // Four bits per pixel means a 16-entry palette.
    EXPECT_EQ(4, header->biBitCount);
    FreeLibrary(module);

    // The script file type's icon is the third group: index 2.
    EXPECT_NE(nullptr, ExtractIconW(GetModuleHandleW(nullptr), Wide(path).c_str(), 2));
    // An index of -1 makes ExtractIcon return the number of icons instead of a handle, so 3 agrees
    // with the three group icons listed above.
    EXPECT_EQ(3u, reinterpret_cast<UINT_PTR>(ExtractIconW(GetModuleHandleW(nullptr), Wide(path).c_str(), static_cast<UINT>(-1))));
}

}  // namespace
