/*
 * Most conversions go through two helpers that first ask the system for the needed length and then
 * convert into a buffer of that size. The public functions choose UTF-8 or the ANSI code page, and
 * those that take pointers turn null into empty text.
 */
#include "wide_text.h"

#include <windows.h>

namespace {

std::wstring ToWide(UINT codePage, const char* text, int length)
{
    // Empty input returns empty text without asking the system.
    if (length == 0)
        return std::wstring();
    const int wideLength = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    // A failed measure gives empty text rather than part of one.
    if (wideLength <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text, length, &wide[0], wideLength);
    return wide;
}

std::string FromWide(UINT codePage, const wchar_t* text, int length)
{
    if (length == 0)
        return std::string();
    const int byteLength = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (byteLength <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(byteLength), '\0');
    WideCharToMultiByte(codePage, 0, text, length, &bytes[0], byteLength, nullptr, nullptr);
    return bytes;
}

int Length(const std::string& text)
{
    return static_cast<int>(text.size());
}

int Length(const std::wstring& text)
{
    return static_cast<int>(text.size());
}

}  // namespace

std::wstring WideFromUtf8(const char* text)
{
    return text ? WideFromUtf8(std::string(text)) : std::wstring();
}

std::wstring WideFromUtf8(const std::string& text)
{
    return ToWide(CP_UTF8, text.data(), Length(text));
}

std::string Utf8FromWide(const wchar_t* text)
{
    return text ? Utf8FromWide(std::wstring(text)) : std::string();
}

std::string Utf8FromWide(const std::wstring& text)
{
    return FromWide(CP_UTF8, text.data(), Length(text));
}

std::wstring WideFromAnsi(const char* text)
{
    const std::string bytes = text ? text : "";
    return ToWide(CP_ACP, bytes.data(), Length(bytes));
}

std::string AnsiFromWide(const wchar_t* text)
{
    const std::wstring wide = text ? text : L"";
    return FromWide(CP_ACP, wide.data(), Length(wide));
}

bool AnsiHoldsExactly(const std::wstring& text)
{
    BOOL usedDefault = FALSE;
    // With -1 the length counts the terminating NUL, so even an empty text measures 1 here.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr,
                                           &usedDefault);
    // Besides the default-character check, the text must come back unchanged through the plain
    // conversion, which allows best fit, and back to UTF-16.
    return length > 0 && !usedDefault && WideFromAnsi(AnsiFromWide(text.c_str()).c_str()) == text;
}

size_t AnsiLength(const std::string& text)
{
    const std::wstring wide = WideFromUtf8(text);
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), Length(wide), nullptr, 0, nullptr, nullptr);
    // A failure gives 0, the same as an empty text.
    return length > 0 ? static_cast<size_t>(length) : 0;
}

std::string Utf8FromAnsi(const std::string& bytes)
{
    return Utf8FromWide(ToWide(CP_ACP, bytes.data(), Length(bytes)));
}

bool AnsiFromUtf8(const std::string& text, std::string& bytes)
{
    const std::wstring wide = WideFromUtf8(text);
    bytes = AnsiFromWide(wide.c_str());
    // `bytes` is filled even when the result is false, with the text as the ANSI functions would
    // show it.
    return AnsiHoldsExactly(wide);
}
