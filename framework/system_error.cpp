/*
 * Asks the system for its message text, frees the buffer the system allocated, and strips the
 * trailing CR, LF and spaces.
 */
#include "system_error.h"

std::wstring SystemErrorWords(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A zero length means there is no text for that code, giving an empty result.
    std::wstring words = length ? std::wstring(text, length) : std::wstring();
    if (text)
        ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
        words.pop_back();
    return words;
}
