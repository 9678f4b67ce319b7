// Real files in a fresh folder for one test, removed afterwards. Paths and
// names are UTF-8 (test_text.h), as the programs hold theirs: any name
// works, also one the ANSI code page cannot hold.
#pragma once

#include <string>
#include <vector>

class TempFolder {
public:
    // A new empty folder under `root` (default: the system's temporary folder).
    explicit TempFolder(const std::string& root = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path without a trailing backslash.
    const std::string& Path() const { return m_path; }
    // Path of `relative` inside the folder.
    std::string operator/(const std::string& relative) const { return m_path + "\\" + relative; }

private:
    std::string m_path;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Content of `length` bytes that differs from position to position.
std::string PatternBytes(size_t length, unsigned seed = 1);
void MakeFolder(const std::string& path);
bool PathExists(const std::string& path);
bool FolderExists(const std::string& path);
// Last-write time in whole seconds since 1970, and setting it.
long long LastWriteSeconds(const std::string& path);
void SetLastWriteSeconds(const std::string& path, long long seconds);
void RemoveTree(const std::string& path);
// The path of the first entry of `folder` whose name starts with `start`
// (as the file system compares names), or "" when there is none: the
// program's work folders carry the name of their instance after their tag.
std::string EntryStartingWith(const std::string& folder, const std::string& start);
// The names in a folder, hidden ones and folders included (not "." and
// ".."), sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
