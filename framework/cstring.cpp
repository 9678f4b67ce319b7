/*
 * Implements CString's searches, slicing, trimming and formatting over its std::string. Searches
 * and upper-casing are left to the multibyte helpers. Every slicing position and count is clamped
 * into the text, so an out-of-range argument gives a shorter or empty result instead of failing.
 */
#include "cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "mbcs_text.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

int CString::Find(char c, int start) const
{
    return FindCharMb(m_text.data(), GetLength(), c, start);
}

int CString::ReverseFind(char c) const
{
    return FindLastCharMb(m_text.data(), GetLength(), c);
}

int CString::Find(const char* text, int start) const
{
    return FindTextMb(m_text.data(), GetLength(), text, start);
}

CString CString::Left(int count) const
{
    return CString(m_text.data(), Clamp(count, 0, GetLength()));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Example: on a 5-byte text, Mid(3, 10) clamps first to 3 and count to 2, giving the last two
    // bytes; Mid(-1, 2) gives the first two.
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_text.data() + first, count);
}

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return CString(m_text.data() + GetLength() - count, count);
}

void CString::MakeUpper()
{
    MakeUpperMb(&m_text[0], GetLength());
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i]))
        ++i;
    m_text.erase(0, i);
}

void CString::TrimRight()
{
    size_t n = m_text.size();
    while (n > 0 && IsBlank(m_text[n - 1]))
        --n;
    m_text.resize(n);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures the output, and it uses a copy of the argument list because a
    // va_list cannot be read twice.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_text.clear();
    } else {
        // Adds room for the terminator that vsnprintf writes; the resize below cuts it off again.
        m_text.assign(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&m_text[0], m_text.size(), format, args);
        m_text.resize(static_cast<size_t>(length));
    }
    va_end(args);
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    m_text.reserve(m_text.size() + 1);
    return &m_text[0];
}

void CString::ReleaseBuffer(int length)
{
    // -1 cuts at the first NUL the C routine left; any length is clamped, so the text can only
    // shrink.
    if (length < 0)
        length = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(static_cast<size_t>(Clamp(length, 0, GetLength())));
}
