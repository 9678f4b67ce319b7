// The one conversion of text. The programs' own text is UTF-8 (CString,
// std::string): it holds any name exactly. It is converted to UTF-16 for
// every Win32 call and back from what the system gives; the ANSI code page
// is met only where bytes in it are stored (the split-information file and
// job scripts written in it), and converted here too.
#pragma once

#include <cstddef>
#include <string>

// UTF-8 and UTF-16. An ill-formed sequence becomes U+FFFD either way.
std::wstring WideFromUtf8(const char* text);
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const wchar_t* text);
std::string Utf8FromWide(const std::wstring& text);

// The ANSI code page and UTF-16.
std::wstring WideFromAnsi(const char* text);
// The text as the ANSI functions show it: a character the code page cannot
// hold becomes its best fit or "?".
std::string AnsiFromWide(const wchar_t* text);
// True when `text` survives the ANSI code page unchanged: no best fit, no
// "?", so that its ANSI form names the same file.
bool AnsiHoldsExactly(const std::wstring& text);

// The ANSI code page and UTF-8.
// The length of the UTF-8 `text` in the code page's bytes: the measure of
// the programs' length limits, which have always counted those bytes.
size_t AnsiLength(const std::string& text);
std::string Utf8FromAnsi(const std::string& bytes);
// The UTF-8 `text` in the code page; false when the code page cannot hold
// it exactly (then `bytes` is what the ANSI functions would show).
bool AnsiFromUtf8(const std::string& text, std::string& bytes);
