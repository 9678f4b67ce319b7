// One listing of a folder, kept: the length, last-write time and
// attributes of every entry, found again by name without asking the file
// system. Names are matched as the file system matches them: without
// regard to case, by the system's own upper-case table on the UTF-16 name
// (the rule of CompareStringOrdinal with ignore-case), not by ASCII alone.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

class FolderSnapshot {
public:
    struct Entry {
        long long length = 0;
        long long lastWrite = 0;  // whole seconds since 1970, as CFileStatus holds it
        DWORD attributes = 0;
        bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
        static Entry Of(const WIN32_FIND_DATAW& found);
    };
    enum class Lookup {
        Found,    // the folder held an entry of that name when it was listed
        Missing,  // it held none
        Unknown,  // the listing cannot tell: ask the file system
    };

    // Lists `folder`, a folder text as the dialog holds it: empty (the
    // current folder), ending in a backslash or a colon, or neither
    // ("D:\BACKUP"). False when it cannot be listed; every lookup is then
    // Unknown.
    bool Take(const char* folder);
    // Builds the snapshot from a listing made elsewhere (the file list's),
    // one entry at a time; the listing counts as taken from the first one.
    void Add(const char* name, const Entry& entry);
    void Clear();
    bool Taken() const { return m_taken; }

    // `name` is a bare name. Names that a path lookup reads otherwise than a listing shows them
    // (wildcards, a trailing dot or blank, a short-name tilde, a backslash
    // or colon) are Unknown.
    Lookup Find(const char* name, Entry* entry) const;
    // From now on `name` is Unknown: this program may have written it.
    void Forget(const char* name);

private:
    // The name as the file system compares it.
    static std::wstring Key(std::wstring name);

public:
    // A UTF-8 name as the file system compares it, in UTF-8.
    static std::string KeyOf(const std::string& name);

private:
    void AddKey(const std::wstring& key, const Entry& entry);

    std::unordered_map<std::wstring, Entry> m_entries;
    std::unordered_set<std::wstring> m_forgotten;  // Unknown from now on
    bool m_taken = false;
};
