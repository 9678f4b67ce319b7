#include "work_folders.h"

#include <windows.h>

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

}  // namespace

std::wstring WorkFolderPath(const char* folder, WorkFolderKind kind)
{
    return LongForm(WideFromAnsi(JoinPath(folder, WorkFolderName(kind))));
}

std::wstring PathInFolder(const std::wstring& folder, const std::wstring& name)
{
    return LongForm(folder + L"\\" + name);
}

bool MakeWorkFolder(const std::wstring& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr)) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
        return true;
    }
    const DWORD existing = GetFileAttributesW(path.c_str());
    return existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveWorkFolder(const std::wstring& path, const std::wstring& keep)
{
    // Only files this program wrote lie here, under exact names the code
    // page may not hold; a read-only one (a piece of a read-only file) is
    // made writable first.
    bool kept = false;
    DirectorySearch search;
    for (bool found = search.First((path + L"\\*").c_str()); found; found = search.Next()) {
        if (search.IsFolder())
            continue;
        const std::wstring file = PathInFolder(path, search.ExactName());
        if (!keep.empty() && CompareStringOrdinal(file.c_str(), -1, keep.c_str(), -1, TRUE) == CSTR_EQUAL) {
            kept = true;
            continue;
        }
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    }
    search.Close();
    if (!kept)
        RemoveDirectoryW(path.c_str());
}

void RemoveLeftovers(const char* folder, const std::wstring& keep)
{
    // One search of the folder for both names, not a look per file.
    DirectorySearch search;
    std::vector<std::wstring> leftovers;
    const std::wstring pattern = WideFromAnsi(JoinPath(folder, kWorkFolderPattern));
    for (bool found = search.First(pattern.c_str()); found; found = search.Next()) {
        if (search.IsFolder() && IsWorkFolderName(search.ExactName()))
            leftovers.push_back(search.ExactName());
    }
    search.Close();
    for (const std::wstring& name : leftovers)
        RemoveWorkFolder(LongForm(WideFromAnsi(JoinPath(folder, "")) + name), keep);
}
