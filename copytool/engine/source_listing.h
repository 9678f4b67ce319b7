// What a source text lists for copying: a drive or a folder (with or
// without a pattern after it) lists its files and its folders; a file or a
// pattern lists the files it matches. The file list of the main dialog
// shows it, and a run copies what it lists.
#pragma once

#include <string>
#include <vector>

#include "folder_snapshot.h"

struct SourceListing {
    struct File {
        std::string name;
        FolderSnapshot::Entry entry;  // the length and times the listing read
    };
    // False when the text names nothing that can be listed (too long, no
    // such folder or file, no match).
    bool listed = false;
    // The folder prefix of the listed names: empty (a relative pattern), or
    // ending in a backslash or a colon. Empty when the text is too long.
    std::string sourceDir;
    std::vector<File> files;
    std::vector<std::string> folders;  // listed only when the text names a folder
};

// Longest source text that can be listed: a 256-byte buffer with room for
// a backslash and "*.*" after it.
const int kMaxSourceText = 251;

// Lists what `sourceText` names, in the order the file system yields it.
// The program's own work folders are left out: they are no folders of the user's.
SourceListing ListSource(const char* sourceText);
