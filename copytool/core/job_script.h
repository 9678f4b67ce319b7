// The job-script format (.ZLT): jobs of three lines each, an option line
// that begins with "/" and may hold the letters R, O and N, a source path
// line and a destination path line. A script is in UTF-8 or in the ANSI
// code page (script_encoding.h); the table holds its paths in UTF-8.
// Portable.
#pragma once

#include <string>
#include <vector>

#include "script_encoding.h"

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
// unless it holds O without N. Letters count in any case, as whole
// characters of the line's encoding: in the code page the second byte of a
// double-byte character is no letter.
void ParseOptionLine(const char* line, int length, ScriptEncoding encoding, bool* restore, bool* newerOnly);

const int kInvalidJobScript = -2;

// Turns a path line of a code-page script into UTF-8.
using CodePageToUtf8 = std::string (*)(const std::string& bytes);

// Reads the jobs of the script file's bytes into the table until the end of
// the script or the table is full. Returns the index of the last job read
// (-1 for none), or kInvalidJobScript when a line where an option line
// belongs does not begin with "/". A path line keeps at most 510 bytes of
// the script's own encoding; the rest of a longer line is read as the next
// line. A code-page script's path lines go through `toUtf8` once cut.
int ReadJobScript(const std::string& fileBytes, JobTable& table, CodePageToUtf8 toUtf8);
