// CString: the framework's text, UTF-8 as all the programs' own text. Character
// searches go by whole characters (see mbcs_text.h). Portable: no windows.h.
#pragma once

#include <string>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, static_cast<size_t>(length)) {}

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text[static_cast<size_t>(index)]; }
    char operator[](int index) const { return GetAt(index); }

    CString& operator=(const char* text) { m_text = text ? text : ""; return *this; }
    CString& operator+=(const char* text) { m_text += text ? text : ""; return *this; }
    CString& operator+=(const CString& text) { m_text += text.m_text; return *this; }
    CString& operator+=(char c) { m_text += c; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
    friend CString operator+(const CString& a, const char* b) { return CString(a) += b; }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }

    // Position of the first / last whole character `c`, or -1.
    int Find(char c, int start = 0) const;
    int ReverseFind(char c) const;
    // Position of the first occurrence of `text` on a character boundary, or -1.
    int Find(const char* text, int start = 0) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    void MakeUpper();
    // White space: blank, tab, CR, LF, vertical tab and form feed.
    void TrimLeft();
    void TrimRight();

    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Direct access for C routines: GetBuffer gives room for `minLength`
    // bytes plus the terminator; ReleaseBuffer cuts the text at `length`
    // (or at its first NUL when -1).
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int length = -1);

    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};
