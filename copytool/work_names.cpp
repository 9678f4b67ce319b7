#include "work_names.h"

#include <cstring>

const char kWorkSuffix[] = ".$W$";
const char kWorkFolderName[] = "ZELTRA.$W$";

bool IsWorkName(const char* name)
{
    // No byte of ".$W$" but the W can be the second byte of a double-byte
    // character, and the W follows "$", which starts none.
    const size_t length = std::strlen(name);
    const size_t suffix = sizeof kWorkSuffix - 1;
    return length >= suffix && std::strcmp(name + length - suffix, kWorkSuffix) == 0;
}

std::string WorkPathBeside(const char* path)
{
    return std::string(path) + kWorkSuffix;
}
