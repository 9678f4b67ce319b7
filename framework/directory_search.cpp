/*
 * Wraps FindFirstFileW and FindNextFileW and converts each match's name to UTF-8. First closes any
 * earlier search, and a failed match leaves Name empty.
 */
#include "directory_search.h"

#include "wide_text.h"

bool DirectorySearch::First(const char* pattern)
{
    Close();
    m_handle = FindFirstFileW(WideFromUtf8(pattern).c_str(), &m_entry);
    return Found(m_handle != INVALID_HANDLE_VALUE);
}

bool DirectorySearch::Next()
{
    // After a failed First, Next returns false without calling the system.
    return Found(m_handle != INVALID_HANDLE_VALUE && FindNextFileW(m_handle, &m_entry) != FALSE);
}

bool DirectorySearch::Found(bool found)
{
    m_name = found ? Utf8FromWide(m_entry.cFileName) : std::string();
    return found;
}

void DirectorySearch::Close()
{
    if (m_handle != INVALID_HANDLE_VALUE) {
        FindClose(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}
