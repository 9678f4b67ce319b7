// The main dialog's template and resources, read back from the built ZELTRA.EXE.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"

namespace {

// One control as the design wants it, compared in template order with the loaded items; positions
// and sizes are in dialog units.
struct ExpectedItem {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD styleOn;   // bits that must be set
    DWORD styleOff;  // bits that must be clear
    DWORD exStyleOn;
    short x, y, cx, cy;
};

const DWORD kList = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;

// The order is the template's item order, so a control moved in the template fails here. Id -1
// marks controls without an id, and the Static's "#129" names the bitmap resource that the next
// test checks.
const ExpectedItem kExpected[] = {
    { 1000, L"Edit", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 15, 198, 13 },
    { 1003, L"Edit", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 11, 46, 197, 13 },
    { 1005, L"Button", L"&Restore", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 13, 66, 41, 10 },
    { 1008, L"Button", L"&Newer Only", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 69, 66, 54, 10 },
    { 1002, L"Button", L"&Copy", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 230, 6, 47, 25 },
    { 2, L"Button", L"Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 230, 38, 47, 25 },
    { 1001, L"ListBox", L"", kList, WS_TABSTOP, 0, 10, 88, 174, 71 },
    { -1, L"Button", L"Source Path", BS_GROUPBOX, 0, 0, 6, 4, 208, 27 },
    { -1, L"Button", L"Destination Path", BS_GROUPBOX, 0, 0, 6, 35, 208, 27 },
    { 1004, L"ListBox", L"", kList, WS_TABSTOP, 0, 195, 89, 82, 71 },
    { -1, L"Button", L"Source File", BS_GROUPBOX, 0, 0, 6, 78, 182, 86 },
    { -1, L"Button", L"Folder", BS_GROUPBOX, 0, 0, 191, 78, 90, 86 },
    { -1, L"Static", L"#129", SS_BITMAP, 0, 0, 201, 169, 76, 9 },
    { 1007, L"Edit", L"", ES_READONLY | ES_AUTOHSCROLL, WS_BORDER | WS_TABSTOP, WS_EX_STATICEDGE, 31, 168, 140, 12 },
};

TEST(TemplateTest, MainDialogMatchesItsDesign)
{
    // Reads the dialog template with resource id 102 from the executable's resources.
    const DialogTemplate t = LoadDialogTemplate(ZeltraExePath(), 102);
    EXPECT_EQ(L"ZELTRA v.2.7", t.title);
    EXPECT_EQ(288, t.cx);
    EXPECT_EQ(183, t.cy);
    EXPECT_EQ(11, t.pointSize);
    EXPECT_EQ(Wide("ＭＳ Ｐゴシック"), t.typeface);
    const DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Only these bits must be set; any other style bits the template has are accepted.
    EXPECT_EQ(style, t.style & style);
    EXPECT_TRUE(t.exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(t.hasMenu);

    ASSERT_EQ(std::size(kExpected), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const TemplateItem& item = t.items[i];
        const ExpectedItem& want = kExpected[i];
        SCOPED_TRACE("item " + std::to_string(i));
        // The id is cast to short so that a stored 0xFFFF equals the -1 in the table.
        EXPECT_EQ(want.id, static_cast<short>(item.id));
        EXPECT_EQ(0, _wcsicmp(want.className, item.className.c_str()));
        EXPECT_EQ(std::wstring(want.text), item.text);
        // Button and static kinds are values in the low bits, not flags, so they are masked and
        // compared whole. Only an entry whose styleOn is BS_GROUPBOX alone (7) takes this branch;
        // the checkbox and push-button entries also carry WS_TABSTOP and take the bit test
        // instead.
        if (want.className == std::wstring(L"Button") && want.styleOn <= BS_GROUPBOX)
            EXPECT_EQ(want.styleOn & 0x0F, item.style & 0x0F);
        else if (want.className == std::wstring(L"Static"))
            EXPECT_EQ(want.styleOn & SS_TYPEMASK, item.style & SS_TYPEMASK);
        else
            EXPECT_EQ(want.styleOn, item.style & want.styleOn);
        // WS_TABSTOP must match both ways: set where the table has it, clear where it does not.
        EXPECT_EQ(want.styleOn & WS_TABSTOP, item.style & WS_TABSTOP);
        EXPECT_EQ(0u, item.style & want.styleOff);
        EXPECT_EQ(want.exStyleOn, item.exStyle & want.exStyleOn);
        EXPECT_TRUE(item.style & WS_VISIBLE);
        EXPECT_EQ(want.x, item.x);
        EXPECT_EQ(want.y, item.y);
        EXPECT_EQ(want.cx, item.cx);
        EXPECT_EQ(want.cy, item.cy);
    }
}

TEST(TemplateTest, IconsBitmapManifestAndVersion)
{
    const std::string path = ZeltraExePath();
    // Resource types 14, 2, 24 and 16 are group icons, bitmaps, manifests and version data; "#n"
    // is how an ordinal resource name reads back.
    EXPECT_EQ((std::vector<std::wstring>{ L"#128", L"#130", L"#131" }), ResourceNames(path, MAKEINTRESOURCEW(14)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#129" }), ResourceNames(path, MAKEINTRESOURCEW(2)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(24)));
    EXPECT_EQ((std::vector<std::wstring>{ L"#1" }), ResourceNames(path, MAKEINTRESOURCEW(16)));

    // Loaded as a data file, so none of the executable's code runs. The pointer from LockResource
    // stays usable only until FreeLibrary.
    const HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    const HRSRC bitmap = FindResourceW(module, MAKEINTRESOURCEW(129), MAKEINTRESOURCEW(2));
    ASSERT_NE(nullptr, bitmap);
    // A bitmap resource starts directly with its BITMAPINFOHEADER, without the BITMAPFILEHEADER of
    // a .bmp file.
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, bitmap)));
    EXPECT_EQ(151, header->biWidth);
    EXPECT_EQ(16, header->biHeight);
    EXPECT_EQ(4, header->biBitCount);
    FreeLibrary(module);

    // The script file type's icon is the third group: index 2.
    EXPECT_NE(nullptr, ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), 2));
    // ExtractIcon with index -1 returns the number of icons in the file instead of a handle, hence
    // the cast: 3, one for each group icon.
    EXPECT_EQ(3u, reinterpret_cast<UINT_PTR>(ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), static_cast<UINT>(-1))));
}

}  // namespace
