// The job-script format (.ZLT): jobs of three lines each, an option line
// that begins with "/" and may hold the letters R, O and N, a source path
// line and a destination path line. Portable.
#pragma once

#include <string>
#include <vector>

#include "text_reader.h"

// One job of the table: its two check boxes and its two paths.
struct JobEntry {
    bool restore = false;
    bool newerOnly = false;
    std::string source;
    std::string dest;
};
// The job table; its size is the number of jobs it holds (128).
using JobTable = std::vector<JobEntry>;

// The options an option line gives: Restore when it holds R; Newer Only
// unless it holds O without N. Letters count in any case, as whole characters.
void ParseOptionLine(const char* line, int length, bool* restore, bool* newerOnly);

const int kInvalidJobScript = -2;

// Reads jobs into the table until the end of the file or the table is full.
// Returns the index of the last job read (-1 for none), or kInvalidJobScript
// when a line where an option line belongs does not begin with "/".
// A path line keeps at most 510 bytes; the rest of a longer line is read as
// the next line. Read failures of the source pass through.
int ReadJobScript(TextModeReader& reader, JobTable& table);
