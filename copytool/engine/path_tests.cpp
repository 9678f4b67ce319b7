/*
 * Answers whether a text names a folder or a file from a directory search's first match, after
 * limits on length in code-page bytes and checks that need no disk.
 */
#include "path_tests.h"

#include <cstring>

#include "directory_search.h"
#include "mbcs_text.h"
#include "wide_text.h"

namespace {

// The longest texts the tests take, as the buffers they always had, in the
// code page's bytes.
const size_t kFolderTestBuffer = 256;
const size_t kFileTestBuffer = 512;

// The last character by whole characters.
char LastChar(const char* text, size_t length)
{
    return LastCharMb(text, static_cast<int>(length));
}

}  // namespace

bool IsFolder(const char* path)
{
    std::string text = path;
    const size_t length = text.size();
    if (length == 0 || AnsiLength(text) >= kFolderTestBuffer)
        return false;
    // A drive alone, "A:" or "A:\", counts as a folder without any search.
    if (length == 2 && text[1] == ':')
        return true;
    if (length == 3 && text[1] == ':' && text[2] == '\\')
        return true;
    // Whole characters are checked, so a double-byte character ending in a backslash byte stays.
    // "D:\BACKUP\" is searched as "D:\BACKUP".
    if (LastChar(text.c_str(), length) == '\\')
        text.pop_back();
    DirectorySearch search;
    return search.First(text.c_str()) && search.IsFolder();
}

bool IsFile(const char* path)
{
    const size_t length = std::strlen(path);
    if (length == 0 || AnsiLength(path) >= kFileTestBuffer)
        return false;
    const char last = LastChar(path, length);
    // A text ending in a colon or a backslash is refused before any search.
    if (last == ':' || last == '\\')
        return false;
    DirectorySearch search;
    return search.First(path) && !search.IsFolder();
}

std::string FirstFileName(const char* pattern)
{
    DirectorySearch search;
    if (!search.First(pattern) || search.IsFolder())
        return std::string();
    return search.Name();
}
