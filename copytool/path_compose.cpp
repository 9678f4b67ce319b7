/*
 * Joins folder and name, adding a backslash only after a non-empty folder that ends in neither a
 * backslash nor a colon.
 */
#include "path_compose.h"

CString JoinPath(const CString& folder, const char* name)
{
    CString path = folder;
    const int length = folder.GetLength();
    if (length > 0 && folder[length - 1] != '\\' && folder[length - 1] != ':')
        path += '\\';
    path += name;
    return path;
}
