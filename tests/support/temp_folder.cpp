/*
 * Backs the test file helpers with Win32 calls, passing every path through Wide and every name
 * back through Utf8Text. TempFolder makes a uniquely named folder under the system temporary
 * folder or a given root. When it is destroyed, RemoveTree removes the folder with all its
 * content. The other functions read, write, list and time files, throwing std::runtime_error where
 * a test could not go on, while RemoveTree and the lookups report nothing on failure.
 */
#include "temp_folder.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "test_text.h"

namespace {

// FILETIME ticks of 100 ns between its origin and 1970, the offset that LastWriteSeconds and
// SetLastWriteSeconds apply.
const long long kEpochDifference = 116444736000000000LL;

std::string SystemTemp()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::string path = Utf8Text(std::wstring(buffer, length));
    // GetTempPathW ends its path with a backslash; dropping it lets Path() and operator/ add
    // exactly one.
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

}  // namespace

TempFolder::TempFolder(const std::string& root)
{
    // Shared by all folders of the process, so each folder tries a name after the last one used.
    static unsigned counter = 0;
    const std::string base = root.empty() ? SystemTemp() : root;
    for (;;) {
        // For example, process 4242 tries zt4242_1, then zt4242_2 when that exists; any other
        // failure throws.
        m_path = base + "\\zt" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        if (CreateDirectoryW(Wide(m_path).c_str(), nullptr))
            return;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + m_path);
    }
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = Utf8Text(entry.cFileName);
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            // Read-only entries cannot be deleted, so their attributes are cleared first.
            SetFileAttributesW(Wide(child).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(Wide(child).c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // Removed last, once empty; failures anywhere in the tree go unreported.
    RemoveDirectoryW(Wide(path).c_str());
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = Utf8Text(entry.cFileName);
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    // Sorted by UTF-8 bytes, not in the order the file system gives names.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file's content; the file is not shared while it is
    // written.
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + path);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path)
{
    // Sharing write access lets a file be read while the program under test still holds it open.
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Stops at a read of zero bytes (the end of the file) or at a failing read, returning what was
    // read so far without throwing.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::string PatternBytes(size_t length, unsigned seed)
{
    std::string bytes(length, '\0');
    // The same seed always gives the same bytes; each byte is bits 16 to 23 of a linear
    // congruential state.
    unsigned state = seed * 2654435761u + 1;
    for (size_t i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 16);
    }
    return bytes;
}

void MakeFolder(const std::string& path)
{
    if (!CreateDirectoryW(Wide(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot create folder " + path);
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string EntryStartingWith(const std::string& folder, const std::string& start)
{
    WIN32_FIND_DATAW entry;
    // Only the first match of the pattern start* is returned; the search handle is closed at once.
    const HANDLE search = FindFirstFileW(Wide(folder + "\\" + start + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    FindClose(search);
    return folder + "\\" + Utf8Text(entry.cFileName);
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

long long LastWriteSeconds(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
        throw std::runtime_error("no status of " + path);
    const long long ticks = (static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                            data.ftLastWriteTime.dwLowDateTime;
    // Integer division drops the fraction of a second.
    return (ticks - kEpochDifference) / 10000000LL;
}

void SetLastWriteSeconds(const std::string& path, long long seconds)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too; only the last-write time is set,
    // while the creation and access times stay.
    const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    const unsigned long long ticks = static_cast<unsigned long long>(seconds * 10000000LL + kEpochDifference);
    FILETIME time = { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
    const BOOL ok = SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    if (!ok)
        throw std::runtime_error("cannot set the time of " + path);
}
