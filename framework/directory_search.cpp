#include "directory_search.h"

bool DirectorySearch::First(const char* pattern)
{
    Close();
    m_handle = FindFirstFileA(pattern, &m_entry);
    return m_handle != INVALID_HANDLE_VALUE;
}

bool DirectorySearch::Next()
{
    return m_handle != INVALID_HANDLE_VALUE && FindNextFileA(m_handle, &m_entry) != FALSE;
}

void DirectorySearch::Close()
{
    if (m_handle != INVALID_HANDLE_VALUE) {
        FindClose(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}
