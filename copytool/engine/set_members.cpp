/*
 * Tells the members of a divided set from stand-alone files. A name counts when it is a
 * split-information file itself, when a split-information file lies beside it, or when it ends in
 * a piece number and a split-information file lies beside the name with that number cut off.
 */
#include "set_members.h"

#include <string>

#include "path_names.h"
#include "split_info_format.h"

int PieceNumberOf(const std::string& name)
{
    // Only a name longer than four characters can have its dot at size minus 4: "X.003" gives 3,
    // while "X.03" and ".003" give -1.
    const size_t point = name.size() > 4 ? name.size() - 4 : std::string::npos;
    if (point == std::string::npos || name[point] != '.')
        return -1;
    int number = 0;
    for (size_t i = point + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

bool BelongsToASet(FolderView& source, const char* name)
{
    // The folder is listed before the lookups below are made on it.
    source.List();
    const std::string text = name;
    const size_t suffix = sizeof kSplitInfoSuffix - 1;
    if (text.size() > suffix && NameKey(text.substr(text.size() - suffix)) == kSplitInfoSuffix)
        return true;
    if (source.HasSplitInfoBeside(source.PathOf(name).c_str()))
        return true;
    // A numbered piece belongs to a set only when a split-information file lies beside the name
    // without its four-character number ("X" for "X.003").
    if (PieceNumberOf(text) >= 0)
        return source.HasSplitInfoBeside(source.PathOf(text.substr(0, text.size() - 4).c_str()).c_str());
    return false;
}
