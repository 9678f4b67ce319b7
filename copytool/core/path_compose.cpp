/*
 * Joins folder and name, adding a backslash only where the folder's last whole character needs
 * one.
 */
#include "path_compose.h"

#include "mbcs_text.h"

CString JoinPath(const CString& folder, const char* name)
{
    CString path = folder;
    const int length = folder.GetLength();
    const char last = LastCharMb(folder, length);
    if (length > 0 && last != '\\' && last != ':')
        path += '\\';
    path += name;
    return path;
}
