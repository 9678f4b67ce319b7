/*
 * Finds string and dialog resources by exact language through the Win32 resource functions, with
 * the user's interface language reduced to Japanese or English. String lookups fall back to the
 * other of the two.
 */
#include "ui_language.h"

#include "app.h"

namespace {

const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// The resource types as the W functions take them (RT_STRING and RT_DIALOG).
const LPCWSTR kStringType = MAKEINTRESOURCEW(6);
const LPCWSTR kDialogType = MAKEINTRESOURCEW(5);

// The resource `name` of `type` in `language` exactly, or null.
const void* FindInLanguage(LPCWSTR type, LPCWSTR name, LANGID language)
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    const HRSRC found = ::FindResourceExW(instance, type, name, language);
    if (!found)
        return nullptr;
    const HGLOBAL loaded = ::LoadResource(instance, found);
    return loaded ? ::LockResource(loaded) : nullptr;
}

// String `id` inside its table block: sixteen counted UTF-16 texts.
bool TextInBlock(const void* block, UINT id, std::wstring& text)
{
    if (!block)
        return false;
    const WCHAR* entry = static_cast<const WCHAR*>(block);
    // Each entry is a length word followed by that many characters, so skipping one advances by 1
    // + length.
    for (UINT skipped = 0; skipped < (id & 15); ++skipped)
        entry += 1 + *entry;
    // A zero-length entry is treated as not found, which lets the other language be tried.
    if (*entry == 0)
        return false;
    text.assign(entry + 1, *entry);
    return true;
}

}  // namespace

LANGID UiLanguage()
{
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? kJapanese : kEnglish;
}

std::wstring LoadUiText(UINT id)
{
    // Strings are stored sixteen to a block, numbered id / 16 + 1: id 35 lies in block 3 as entry
    // 3.
    const LPCWSTR block = MAKEINTRESOURCEW((id >> 4) + 1);
    const LANGID first = UiLanguage();
    const LANGID second = first == kJapanese ? kEnglish : kJapanese;
    std::wstring text;
    if (TextInBlock(FindInLanguage(kStringType, block, first), id, text) ||
        TextInBlock(FindInLanguage(kStringType, block, second), id, text))
        return text;
    return std::wstring();
}

const DLGTEMPLATE* FindUiDialog(UINT id)
{
    // Only the interface language is asked, with no fallback, so a template missing in it gives
    // null.
    return static_cast<const DLGTEMPLATE*>(FindInLanguage(kDialogType, MAKEINTRESOURCEW(id), UiLanguage()));
}
