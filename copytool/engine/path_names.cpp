/*
 * Takes a path's bare name from its split parts, and compares names by the folder snapshot's key.
 */
#include "path_names.h"

#include "folder_snapshot.h"
#include "path_split.h"

std::string BareNameOf(const char* path)
{
    const PathParts parts = SplitPath(path);
    return (parts.name + parts.ext).str();
}

std::string NameKey(const std::string& name)
{
    return FolderSnapshot::KeyOf(name);
}
