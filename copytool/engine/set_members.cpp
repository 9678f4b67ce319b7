#include "set_members.h"

#include <string>

#include "path_names.h"
#include "split_info_format.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool BelongsToASet(FolderView& source, const char* name)
{
    source.List();
    const std::string text = name;
    const size_t suffix = sizeof kSplitInfoSuffix - 1;
    if (text.size() > suffix && NameKey(text.substr(text.size() - suffix)) == kSplitInfoSuffix)
        return true;
    if (source.HasSplitInfoBeside(source.PathOf(name).c_str()))
        return true;
    const size_t point = text.size() > 4 ? text.size() - 4 : std::string::npos;
    if (point != std::string::npos && text[point] == '.' && IsDigit(text[point + 1]) && IsDigit(text[point + 2]) &&
        IsDigit(text[point + 3])) {
        return source.HasSplitInfoBeside(source.PathOf(text.substr(0, point).c_str()).c_str());
    }
    return false;
}
