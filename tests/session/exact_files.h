// Files and folders by their exact UTF-16 names, for names the ANSI code
// page cannot hold: what the session writes as the user and reads back
// from the disks. Times are whole seconds since 1970.
#pragma once

#include <string>
#include <vector>

struct EntryFacts {
    std::wstring name;
    bool folder = false;
    long long length = 0;
    long long time = 0;
    unsigned long attributes = 0;
};

// The entries of `folder` (without "." and ".."); empty when it is missing.
std::vector<EntryFacts> ListEntries(const std::wstring& folder);
// False when nothing is at `path`.
bool Facts(const std::wstring& path, EntryFacts* facts);

// These throw std::runtime_error when the system refuses.
void WriteExactFile(const std::wstring& path, const std::string& bytes, long long time);
void MakeExactFolder(const std::wstring& path, long long time);
void SetExactTime(const std::wstring& path, long long time);
void RenameExact(const std::wstring& from, const std::wstring& to);
// As a person copies a file in Explorer: bytes, times and attributes.
void CopyExact(const std::wstring& from, const std::wstring& to);
void SetExactAttributes(const std::wstring& path, unsigned long attributes);
void DeleteExact(const std::wstring& path);
std::string ReadExactFile(const std::wstring& path);
void RemoveExactTree(const std::wstring& path);

std::string Utf8(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);
// Text in the ANSI code page, as the program writes names into its files.
std::wstring WideFromAnsi(const std::string& text);
// `text` in the ANSI code page, as a person types it into the window.
std::string Ansi(const std::wstring& text);
// True when the ANSI code page holds `text` exactly.
bool AnsiHolds(const std::wstring& text);
