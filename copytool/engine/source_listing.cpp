/*
 * Turns a source text into a listing. The text's shape (a drive, a folder, a folder with a
 * pattern, or a file) decides the search mask and the folder prefix. One directory search is then
 * run, and its hits are sorted into files and folders.
 */
#include "source_listing.h"

#include <cstring>

#include "directory_search.h"
#include "mbcs_text.h"
#include "path_split.h"
#include "path_tests.h"
#include "wide_text.h"
#include "work_names.h"

namespace {

// The last character of a path, by whole characters.
char LastChar(const std::string& text)
{
    return LastCharMb(text.c_str(), static_cast<int>(text.size()));
}

std::string DriveAndFolder(const char* path)
{
    const PathParts parts = SplitPath(path);
    return std::string(parts.drive + parts.folder);
}

}  // namespace

SourceListing ListSource(const char* sourceText)
{
    SourceListing listing;
    const std::string path = sourceText;
    // The length is taken by AnsiLength, not in UTF-8 bytes, because the limit is a buffer's.
    if (AnsiLength(path) > static_cast<size_t>(kMaxSourceText))
        return listing;
    const char last = LastChar(path);

    std::string mask;
    bool folderCase = false;
    if (IsFolder(path.c_str())) {
        folderCase = true;
        // "C:" or a path ending in a backslash takes "*.*" as it is. A folder text ending in a
        // wildcard or a dot is itself the mask, with its drive and folder as the prefix. Any other
        // folder gets a backslash before "*.*".
        if ((path.size() == 2 && last == ':') || last == '\\') {
            mask = path + "*.*";
            listing.sourceDir = path;
        } else if (last == '*' || last == '?' || last == '.') {
            mask = path;
            listing.sourceDir = DriveAndFolder(path.c_str());
        } else {
            mask = path + "\\*.*";
            listing.sourceDir = path + "\\";
        }
    } else {
        // The prefix is set before the IsFile test, so a listing that fails here still carries it.
        listing.sourceDir = DriveAndFolder(path.c_str());
        if (!IsFile(path.c_str()))
            return listing;
        mask = path;
    }

    DirectorySearch search;
    if (!search.First(mask.c_str()))
        return listing;
    listing.listed = true;
    do {
        // Work folders are skipped in both cases, so they reach neither list.
        if (search.IsFolder() && IsWorkFolderName(search.Name()))
            continue;
        // When the text names a file or a pattern, a matching folder goes into the file list with
        // its entry.
        if (folderCase && search.IsFolder())
            listing.folders.push_back(search.Name());
        else
            listing.files.push_back({ search.Name(), FolderSnapshot::Entry::Of(search.Data()) });
    } while (search.Next());
    return listing;
}
