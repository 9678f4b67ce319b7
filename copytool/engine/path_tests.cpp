#include "path_tests.h"

#include <cstring>

#include "directory_search.h"
#include "mbcs_text.h"

namespace {

// The longest texts the tests take, as the buffers they always had.
const size_t kFolderTestBuffer = 256;
const size_t kFileTestBuffer = 512;

// The last character by whole characters: a path that ends in 表 (0x95
// 0x5C) does not end in a backslash.
char LastChar(const char* text, size_t length)
{
    return LastCharMb(text, static_cast<int>(length));
}

}  // namespace

bool IsFolder(const char* path)
{
    const size_t length = std::strlen(path);
    if (length == 0 || length >= kFolderTestBuffer)
        return false;
    char buffer[kFolderTestBuffer];
    std::memcpy(buffer, path, length + 1);
    if (length == 2 && buffer[1] == ':')
        return true;
    if (length == 3 && buffer[1] == ':' && buffer[2] == '\\')
        return true;
    if (LastChar(buffer, length) == '\\')
        buffer[length - 1] = '\0';
    DirectorySearch search;
    return search.First(buffer) && search.IsFolder();
}

bool IsFile(const char* path)
{
    const size_t length = std::strlen(path);
    if (length == 0 || length >= kFileTestBuffer)
        return false;
    const char last = LastChar(path, length);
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
