#include "set_members.h"

#include <windows.h>

#include <cwctype>
#include <string>

#include "split_info_format.h"

bool BelongsToASet(FolderView& source, const wchar_t* name)
{
    source.List();
    const std::wstring text = name;
    const size_t suffix = sizeof kSplitInfoSuffix - 1;
    if (text.size() > suffix && CompareStringOrdinal(text.c_str() + text.size() - suffix, -1, kSplitInfoSuffixW, -1,
                                                     TRUE) == CSTR_EQUAL)
        return true;
    if (source.HasSplitInfoBeside(source.PathOf(name).c_str()))
        return true;
    const size_t point = text.size() > 4 ? text.size() - 4 : std::wstring::npos;
    if (point != std::wstring::npos && text[point] == L'.' && iswdigit(text[point + 1]) && iswdigit(text[point + 2]) &&
        iswdigit(text[point + 3])) {
        return source.HasSplitInfoBeside(source.PathOf(text.substr(0, point).c_str()).c_str());
    }
    return false;
}
