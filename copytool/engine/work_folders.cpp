#include "work_folders.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "directory_search.h"
#include "path_compose.h"
#include "wide_text.h"

namespace {

// The wide functions take paths beyond MAX_PATH in their extended form
// ("\\?\C:\..."), which must be full and is not normalised by the system.
// A work path is longer than the destination path it stands for: near the
// limit it takes this form, so that a destination that can hold a file
// can also hold the file's work copy.
const size_t kExtendedFrom = MAX_PATH - 20;

std::wstring LongForm(const std::wstring& path)
{
    if (path.size() < kExtendedFrom || path.compare(0, 4, L"\\\\?\\") == 0)
        return path;
    std::vector<wchar_t> full(path.size() + MAX_PATH);
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    const std::wstring absolute(full.data(), length);
    if (absolute.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + absolute.substr(2);
    return L"\\\\?\\" + absolute;
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name)
{
    return LongForm(folder + L"\\" + name);
}

// Opens the folder so that nobody else can remove it while the handle is
// open: its removal needs delete access, which this handle does not share.
HANDLE HoldFolder(const std::wstring& path)
{
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// True when a running instance holds the folder (see HoldFolder).
bool IsHeld(const std::wstring& path)
{
    const HANDLE probe = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

// Removes every file in the folder, then the folder. Only files this
// program wrote lie there; a read-only one (a piece of a read-only file) is
// made writable first.
void RemoveFolderAndFiles(const std::wstring& path)
{
    DirectorySearch search;
    for (bool found = search.First(Utf8FromWide(path + L"\\*").c_str()); found; found = search.Next()) {
        if (search.IsFolder())
            continue;
        const std::wstring file = InFolder(path, WideFromUtf8(search.Name()));
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    }
    search.Close();
    RemoveDirectoryW(path.c_str());
}

}  // namespace

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : m_path(std::move(other.m_path)), m_hold(other.m_hold)
{
    other.m_path.clear();
    other.m_hold = nullptr;
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept
{
    if (this != &other) {
        Remove();
        m_path = std::move(other.m_path);
        m_hold = other.m_hold;
        other.m_path.clear();
        other.m_hold = nullptr;
    }
    return *this;
}

bool WorkFolder::Make(const char* folder, WorkFolderKind kind)
{
    Remove();
    const std::string name = WorkFolderName(kind, GetCurrentProcessId());
    const std::wstring path = LongForm(WideFromUtf8(JoinPath(folder, name.c_str())));
    if (CreateDirectoryW(path.c_str(), nullptr))
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    const HANDLE hold = HoldFolder(path);
    if (hold == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(hold, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(hold);
        return false;
    }
    m_path = Utf8FromWide(path);
    m_hold = hold;
    return true;
}

std::string WorkFolder::PathOf(const std::string& name) const
{
    return Utf8FromWide(InFolder(WideFromUtf8(m_path), WideFromUtf8(name)));
}

void WorkFolder::Remove()
{
    if (m_path.empty())
        return;
    CloseHandle(static_cast<HANDLE>(m_hold));
    m_hold = nullptr;
    RemoveFolderAndFiles(WideFromUtf8(m_path));
    m_path.clear();
}

void WorkFolder::Forget()
{
    if (m_path.empty())
        return;
    CloseHandle(static_cast<HANDLE>(m_hold));
    m_hold = nullptr;
    m_path.clear();
}

void RemoveLeftovers(const char* folder)
{
    // One search of the folder for every work folder, not a look per file.
    DirectorySearch search;
    std::vector<std::string> found;
    for (bool more = search.First(JoinPath(folder, kWorkFolderPattern)); more; more = search.Next()) {
        if (search.IsFolder() && IsWorkFolderName(search.Name()))
            found.push_back(search.Name());
    }
    search.Close();
    for (const std::string& name : found) {
        const std::wstring path = LongForm(WideFromUtf8(JoinPath(folder, name.c_str())));
        if (!IsHeld(path))
            RemoveFolderAndFiles(path);
    }
}
