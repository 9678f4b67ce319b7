#include "folder_snapshot.h"

#include <cstring>

#include "file.h"
#include "path_compose.h"
#include "wide_text.h"

// The file system's own upper-case mapping of one UTF-16 code unit (ntdll).
extern "C" WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR source);

namespace {

// A path lookup reads these names otherwise than a listing shows them: a
// wildcard matches other names, a trailing dot or blank is dropped, a tilde
// may be a short name, a separator leaves the folder.
bool ListingAnswers(const std::wstring& name)
{
    if (name.empty() || name.back() == L'.' || name.back() == L' ')
        return false;
    return name.find_first_of(L"*?<>\"~\\/:") == std::wstring::npos;
}

}  // namespace

FolderSnapshot::Entry FolderSnapshot::Entry::Of(const WIN32_FIND_DATAW& found)
{
    Entry entry;
    entry.length = (static_cast<long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entry.lastWrite = SecondsFromFileTime(found.ftLastWriteTime);
    entry.attributes = found.dwFileAttributes;
    return entry;
}

std::wstring FolderSnapshot::Key(std::wstring key)
{
    for (wchar_t& c : key)
        c = RtlUpcaseUnicodeChar(c);
    return key;
}

std::string FolderSnapshot::KeyOf(const std::string& name)
{
    return Utf8FromWide(Key(WideFromUtf8(name)));
}

void FolderSnapshot::Clear()
{
    m_entries.clear();
    m_forgotten.clear();
    m_taken = false;
}

bool FolderSnapshot::Take(const char* folder)
{
    Clear();
    const std::wstring pattern = WideFromUtf8(JoinPath(folder, "*"));
    if (pattern.empty())
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // The root of an empty volume has no entry at all; anything else
        // (no such folder, no disk) leaves nothing known.
        m_taken = GetLastError() == ERROR_FILE_NOT_FOUND;
        return m_taken;
    }
    do {
        const wchar_t* name = found.cFileName;
        if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0)
            continue;
        AddKey(Key(name), Entry::Of(found));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    m_taken = true;
    return true;
}

void FolderSnapshot::Add(const char* name, const Entry& entry)
{
    AddKey(Key(WideFromUtf8(name)), entry);
    m_taken = true;
}

void FolderSnapshot::AddKey(const std::wstring& key, const Entry& entry)
{
    if (m_forgotten.count(key))
        return;
    if (!m_entries.emplace(key, entry).second) {
        // Two names that differ only in case (a case-sensitive volume under
        // Wine): which one a lookup finds is the file system's affair.
        m_entries.erase(key);
        m_forgotten.insert(key);
    }
}

FolderSnapshot::Lookup FolderSnapshot::Find(const char* name, Entry* entry) const
{
    if (!m_taken)
        return Lookup::Unknown;
    const std::wstring wide = WideFromUtf8(name);
    if (!ListingAnswers(wide))
        return Lookup::Unknown;
    const std::wstring key = Key(wide);
    if (m_forgotten.count(key))
        return Lookup::Unknown;
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return Lookup::Missing;
    if (entry)
        *entry = found->second;
    return Lookup::Found;
}

void FolderSnapshot::Forget(const char* name)
{
    const std::wstring key = Key(WideFromUtf8(name));
    m_entries.erase(key);
    m_forgotten.insert(key);
}
