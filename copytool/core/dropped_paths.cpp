#include "dropped_paths.h"

std::wstring FolderOf(const std::wstring& path)
{
    const size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut + 1 == path.size())
        return std::wstring();
    const std::wstring folder = path.substr(0, cut);
    // A drive's root keeps its backslash: "C:" alone names the drive's current folder.
    if (folder.size() == 2 && folder[1] == L':')
        return folder + L'\\';
    // So does a share's root: "\\server\share" is no folder to list.
    if (folder.compare(0, 2, L"\\\\") == 0 && folder.find_first_of(L"\\/", 2) == folder.find_last_of(L"\\/"))
        return folder + L'\\';
    return folder;
}

std::wstring DroppedSource(const std::vector<std::wstring>& names)
{
    if (names.empty())
        return std::wstring();
    if (names.size() == 1)
        return names[0];
    const std::wstring folder = FolderOf(names[0]);
    for (const std::wstring& name : names) {
        if (FolderOf(name) != folder)
            return std::wstring();
    }
    return folder;
}
