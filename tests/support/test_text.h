// The tests' text is UTF-8, as the programs' own is: paths, names and the
// texts of controls. It is converted to UTF-16 for every call of the system
// and back from what the system gives, so that a name the ANSI code page
// cannot hold is written, found and compared exactly.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], length);
    return text;
}

inline std::wstring Wide(const char* utf8)
{
    return Wide(std::string(utf8 ? utf8 : ""));
}

inline std::string Utf8Text(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

inline std::string Utf8Text(const wchar_t* text)
{
    return Utf8Text(std::wstring(text ? text : L""));
}
