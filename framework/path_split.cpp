/*
 * Splits off a two-byte drive when the second byte is a colon, then ends the folder after the
 * later of the last backslash or slash. The name and extension part at the file part's last point,
 * so "a.tar.gz" gives "a.tar" and ".gz".
 */
#include "path_split.h"

#include <cstring>

#include "mbcs_text.h"

PathParts SplitPath(const char* path)
{
    PathParts parts;
    const int length = static_cast<int>(std::strlen(path));
    int pos = 0;
    if (length >= 2 && path[1] == ':') {
        parts.drive = CString(path, 2);
        pos = 2;
    }
    const char* rest = path + pos;
    const int restLength = length - pos;
    const int lastBackslash = FindLastCharMb(rest, restLength, '\\');
    const int lastSlash = FindLastCharMb(rest, restLength, '/');
    // With no separator both searches give -1, so folderEnd is 0 and the folder is empty.
    const int folderEnd = (lastBackslash > lastSlash ? lastBackslash : lastSlash) + 1;
    parts.folder = CString(rest, folderEnd);

    const char* file = rest + folderEnd;
    const int fileLength = restLength - folderEnd;
    const int lastPoint = FindLastCharMb(file, fileLength, '.');
    if (lastPoint < 0) {
        parts.name = CString(file, fileLength);
    } else {
        parts.name = CString(file, lastPoint);
        parts.ext = CString(file + lastPoint, fileLength - lastPoint);
    }
    return parts;
}
