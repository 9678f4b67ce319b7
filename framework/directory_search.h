// The runtime's directory search by wildcard pattern: first match, next
// match, close. Entries come in the order the file system yields them.
// Patterns and names are UTF-8.
#pragma once

#include <windows.h>

#include <string>

class DirectorySearch {
public:
    enum : DWORD { kFolderBit = FILE_ATTRIBUTE_DIRECTORY };

    DirectorySearch() = default;
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;
    ~DirectorySearch() { Close(); }

    // False when nothing matches the pattern.
    bool First(const char* pattern);
    // False when there are no more matches.
    bool Next();
    void Close();

    const char* Name() const { return m_name.c_str(); }
    bool IsFolder() const { return (m_entry.dwFileAttributes & kFolderBit) != 0; }
    // Everything the search found of the current match (lengths, times).
    const WIN32_FIND_DATAW& Data() const { return m_entry; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    bool Found(bool found);

    WIN32_FIND_DATAW m_entry = {};
    std::string m_name;
};
