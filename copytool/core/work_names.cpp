#include "work_names.h"

#include <cstddef>

namespace {

// The same tag ends both names; the letter after "ZELTRA.$" tells the kind.
const char kCopyName[] = "ZELTRA.$W$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}";
const char kJoinedName[] = "ZELTRA.$J$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}";

template <typename Char>
Char AsciiUpper(Char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
bool SameNameIgnoringCase(const Char* name, const char* ours)
{
    size_t i = 0;
    for (; name[i] != 0 && ours[i] != 0; ++i) {
        if (AsciiUpper(name[i]) != static_cast<Char>(AsciiUpper(ours[i])))
            return false;
    }
    return name[i] == 0 && ours[i] == 0;
}

template <typename Char>
bool IsOurs(const Char* name)
{
    return name != nullptr && (SameNameIgnoringCase(name, kCopyName) || SameNameIgnoringCase(name, kJoinedName));
}

}  // namespace

const char kWorkFolderPattern[] = "ZELTRA.$?$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}";

const char* WorkFolderName(WorkFolderKind kind)
{
    return kind == WorkFolderKind::Copy ? kCopyName : kJoinedName;
}

bool IsWorkFolderName(const char* name)
{
    return IsOurs(name);
}

bool IsWorkFolderName(const wchar_t* name)
{
    return IsOurs(name);
}
