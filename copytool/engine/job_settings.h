// What a job tells the copy engine.
#pragma once

#include <vector>

#include "source_listing.h"

struct JobSettings {
    // The folder prefix of the listed names (empty, or ending in a
    // backslash or a colon), and the destination folder.
    const char* sourceDir = "";
    const char* destFolder = "";
    bool newerOnly = false;
    // A restore job: split-information files and the first pieces of sets
    // other than the one being joined are not copied as files.
    bool restore = false;
    // The job's index in the run: what a restore chain remembers holds for
    // its own job only.
    int index = 0;
    // When given, listed from the source folder for this job (the file
    // list's own listing): it stands for the source folder's until the next
    // question; without it the folder is listed when needed.
    const std::vector<SourceListing::File>* sourceListing = nullptr;
};
