// The registrar's template and resources, read back from the built ZELTRARg.EXE.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "registrar_texts.h"
#include "template_check.h"

namespace {

const ExpectedDialog kDialog = {
    "ZELTRARg　v.1.1", 234, 201, 11, "ＭＳ Ｐゴシック", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_APPWINDOW,
    false,
};

const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The items of the template in `language`: the two differ in their three
// texts of their own only.
std::vector<ExpectedItem> ItemsIn(LANGID language)
{
    const bool japanese = language == kJapanese;
    const auto text = [&](const UiText& t) { return japanese ? t.japanese : t.english; };
    return {
        { 1001, L"Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_MULTILINE, 0, 7, 77, 220, 13 },
        { 1, L"Button", "&Execute", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 179, 8, 50, 18 },
        { 2, L"Button", "Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 179, 31, 50, 18 },
        { -1, L"Static", text(kIntroText), SS_LEFT, 0, 0, 7, 7, 163, 31 },
        { 1002, L"ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, WS_TABSTOP, 0, 7,
          92, 220, 91 },
        { -1, L"Button", text(kPathGroupText), BS_GROUPBOX, 0, 0, 5, 65, 225, 121 },
        { -1, L"Static", text(kListHintText), SS_LEFT, 0, 0, 9, 188, 174, 9 },
        { 1004, L"Button", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 185, 54, 39, 13 },
    };
}

// The languages `type` `name` has in the module, lowest first.
std::vector<LANGID> LanguagesOf(const std::string& path, LPCWSTR type, LPCWSTR name)
{
    const HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    std::vector<LANGID> languages;
    if (!module)
        return languages;
    EnumResourceLanguagesW(
        module, type, name,
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) -> BOOL {
            reinterpret_cast<std::vector<LANGID>*>(param)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(module);
    std::sort(languages.begin(), languages.end());
    return languages;
}

TEST(RegistrarTemplateTest, DialogMatchesItsDesignInBothLanguages)
{
    const std::string path = RegistrarExePath();
    // Japanese and English (US) only: no third that the loader could prefer.
    // The string tables of the boxes' texts (block 13: ids 192-207) likewise.
    const std::vector<LANGID> both = { kEnglish, kJapanese };
    EXPECT_EQ(both, LanguagesOf(path, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(102)));
    EXPECT_EQ(both, LanguagesOf(path, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(13)));
    for (const LANGID language : { kJapanese, kEnglish }) {
        SCOPED_TRACE(language == kJapanese ? "Japanese" : "English");
        const DialogTemplate t = LoadDialogTemplate(path, 102, language);
        ExpectTemplate(t, kDialog, ItemsIn(language));
        // The blank in the title is the ideographic one (U+3000).
        EXPECT_EQ(std::wstring(L"ZELTRARg\x3000v.1.1"), t.title);
    }
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// The English texts fit the rectangles the Japanese were laid out for,
// measured with the font each control really gets (the template's Japanese
// face, or the system's stand-in for it): a static text's wrapped lines
// within its rectangle, a group box's caption on its top edge with room at
// both ends. The test command runs this under both interfaces, so under the
// fonts of both.
TEST(RegistrarTemplateTest, EnglishTextsFitTheirControls)
{
    const HMODULE module = LoadLibraryExW(Wide(RegistrarExePath()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    const HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(102), kEnglish);
    ASSERT_NE(nullptr, found);
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
    const HWND dialog =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, nullptr, PlainDialogProc, 0);
    FreeLibrary(module);
    ASSERT_NE(nullptr, dialog);
    RECT margin = { 0, 0, 4, 0 };  // about one character
    MapDialogRect(dialog, &margin);
    std::vector<std::wstring> measured;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<short>(GetDlgCtrlID(child)) != -1)
            continue;
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        SCOPED_TRACE(Utf8Text(text));
        RECT client = {};
        GetClientRect(child, &client);
        const HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        if (_wcsicmp(className, L"Static") == 0) {
            RECT needed = client;
            DrawTextW(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            EXPECT_LE(needed.right, client.right) << "a word wider than the text";
            EXPECT_LE(needed.bottom, client.bottom) << "lines below the text's rectangle";
        } else {
            SIZE size = {};
            GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
            EXPECT_LE(size.cx + 2 * margin.right, client.right) << "the group box's caption";
        }
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        measured.push_back(text);
    }
    DestroyWindow(dialog);
    EXPECT_EQ((std::vector<std::wstring>{ Wide(kIntroText.english), Wide(kPathGroupText.english),
                                          Wide(kListHintText.english) }),
              measured);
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
