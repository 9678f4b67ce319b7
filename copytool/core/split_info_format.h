// The split-information file (".$I$") that a dividing copy leaves on every
// disk but the last: three LF-ended lines naming the divided file, the next
// piece and the bytes written so far. Portable: no windows.h.
#pragma once

#include <string>

#include "text_reader.h"

// The split-information file of the file (or first piece) D is D followed
// by this suffix, in the same folder.
constexpr char kSplitInfoSuffix[] = ".$I$";
constexpr wchar_t kSplitInfoSuffixW[] = L".$I$";

// The exact bytes of the file: the source's name and extension, LF, the
// destination's name and extension, a point and `nextPiece` as "%03d", LF,
// `bytesSoFar` in decimal, LF.
std::string FormatSplitInfo(const char* sourcePath, const char* destPath, int nextPiece, long long bytesSoFar);

struct SplitInfo {
    std::string nameLine;   // line 1: the joined file's name
    std::string pieceLine;  // line 2: the next piece's name
    long long bytesSoFar = 0;  // line 3 as a number
};

// Reads the three lines as the program always has: each line at most 1,023
// bytes (the rest of a longer line reads as the next line), one final LF
// removed, a missing line read as empty; line 3 at most 31 bytes, converted
// like strtol (blanks, a sign, digits up to the first non-digit; none gives
// 0), saturating at the 64-bit limits. Read failures of the reader's source
// propagate.
SplitInfo ParseSplitInfo(TextModeReader& reader);

// Line 3's conversion on its own.
long long ParseByteCount(const char* text);

// True when `name` is a plain file name that stays in the folder it is put
// in: not empty, not "." or "..", and without "\", "/" or ":" as whole
// characters. The restore refuses names from a split-information file that
// are not.
bool IsBareFileName(const char* name);
