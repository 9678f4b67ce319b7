/*
 * Wraps the Win32 wide-character file calls so the session can write, stamp, read, list and remove
 * entries under exact UTF-16 names, and converts text between UTF-16, UTF-8 and the ANSI code
 * page. Times cross this boundary as whole seconds since 1970. Seconds and FileTime convert them
 * to and from FILETIME's 100-nanosecond ticks since 1601, and each setter here stamps only the
 * last-write time. The writing helpers throw std::runtime_error with the path and GetLastError's
 * code; ListEntries and Facts report failure through their result, and RemoveExactTree ignores it.
 */
#include "exact_files.h"

#include <windows.h>

#include <stdexcept>

namespace {

// The number of 100-nanosecond ticks between 1601, FILETIME's origin, and 1970.
const long long kEpochDifference = 116444736000000000LL;

long long Seconds(const FILETIME& time)
{
    const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // Integer division drops the sub-second part, so a time read back equals a whole-second time
    // set through FileTime.
    return (ticks - kEpochDifference) / 10000000LL;
}

FILETIME FileTime(long long seconds)
{
    const unsigned long long ticks = static_cast<unsigned long long>(seconds * 10000000LL + kEpochDifference);
    return { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
}

std::runtime_error Failure(const char* what, const std::wstring& path)
{
    // The error code is read when the exception is built.
    return std::runtime_error(std::string(what) + " " + Utf8(path) + " (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

std::vector<EntryFacts> ListEntries(const std::wstring& folder)
{
    std::vector<EntryFacts> entries;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        EntryFacts entry;
        entry.name = name;
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.length = (static_cast<long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entry.time = Seconds(found.ftLastWriteTime);
        entry.attributes = found.dwFileAttributes;
        entries.push_back(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

bool Facts(const std::wstring& path, EntryFacts* facts)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    // When the path has no backslash, find_last_of gives npos and npos + 1 wraps to 0, so the
    // whole path becomes the name.
    facts->name = path.substr(path.find_last_of(L'\\') + 1);
    facts->folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts->length = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts->time = Seconds(data.ftLastWriteTime);
    facts->attributes = data.dwFileAttributes;
    return true;
}

void WriteExactFile(const std::wstring& path, const std::string& bytes, long long time)
{
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others out while the file
    // is written and stamped.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw Failure("cannot create", path);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The time is set after the write, which stamps the file itself, and the handle is closed
    // before any throw.
    const FILETIME stamp = FileTime(time);
    const BOOL stamped = SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
    if (!ok || written != bytes.size() || !stamped)
        throw Failure("cannot write", path);
}

void MakeExactFolder(const std::wstring& path, long long time)
{
    // An existing entry of that name is accepted and restamped, so this call also resets a
    // folder's time.
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw Failure("cannot create folder", path);
    SetExactTime(path, time);
}

void SetExactTime(const std::wstring& path, long long time)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder, and FILE_WRITE_ATTRIBUTES is all
    // that SetFileTime needs.
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw Failure("cannot open", path);
    const FILETIME stamp = FileTime(time);
    const BOOL ok = SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
    if (!ok)
        throw Failure("cannot set the time of", path);
}

void RenameExact(const std::wstring& from, const std::wstring& to)
{
    if (!MoveFileW(from.c_str(), to.c_str()))
        throw Failure("cannot rename", from);
}

void CopyExact(const std::wstring& from, const std::wstring& to)
{
    // FALSE for bFailIfExists means an existing destination is overwritten.
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
        throw Failure("cannot copy", from);
}

void SetExactAttributes(const std::wstring& path, unsigned long attributes)
{
    if (!SetFileAttributesW(path.c_str(), attributes))
        throw Failure("cannot set the attributes of", path);
}

void DeleteExact(const std::wstring& path)
{
    // Attributes are cleared first because DeleteFileW refuses a read-only file; the result of
    // clearing them is not checked.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path.c_str()))
        throw Failure("cannot delete", path);
}

std::string ReadExactFile(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw Failure("cannot open", path);
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Reads 64 KiB blocks until a read returns zero bytes, which marks the end of the file.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void RemoveExactTree(const std::wstring& path)
{
    // Depth first, clearing attributes so that read-only entries can be removed; each call's
    // result is ignored, so nothing is thrown and whatever cannot be removed stays.
    for (const EntryFacts& entry : ListEntries(path)) {
        const std::wstring child = path + L"\\" + entry.name;
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (entry.folder)
            RemoveExactTree(child);
        else
            DeleteFileW(child.c_str());
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
}

std::string Utf8(const std::wstring& text)
{
    // Passing -1 converts through the terminating null, which the returned count includes, hence
    // the - 1; four bytes per UTF-16 unit covers any UTF-8 result.
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0],
                                                         static_cast<int>(bytes.size()), nullptr, nullptr)) - 1);
    return bytes;
}

std::wstring WideFromAnsi(const std::string& text)
{
    // Each code-page byte yields at most one UTF-16 unit, so size + 1 holds the result and its
    // null.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0],
                                                        static_cast<int>(wide.size()))) - 1);
    return wide;
}

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0],
                                                        static_cast<int>(wide.size()))) - 1);
    return wide;
}

std::string Ansi(const std::wstring& text)
{
    std::string bytes(text.size() * 2 + 1, '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &bytes[0],
                                                         static_cast<int>(bytes.size()), nullptr, nullptr)) - 1);
    return bytes;
}

bool AnsiHolds(const std::wstring& text)
{
    // Neither the default character nor a best fit, and back unchanged.
    BOOL lossy = FALSE;
    // A call that only asks for the size still reports through lossy whether the default character
    // was needed.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
    return !lossy && WideFromAnsi(Ansi(text)) == text;
}
