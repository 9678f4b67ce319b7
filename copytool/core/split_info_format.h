// The split-information file (".$I$") that a dividing copy leaves on every
// disk but the last: three LF-ended lines naming the divided file, the next
// piece and the bytes written so far, and after them two lines of
// checksums that prove a restore:
//   line 4  "CRC32C " and 8 hex digits: the CRC-32C of the divided file's
//           first (line 3) bytes, the data up to the end of this disk's piece
//   line 5  "CRC32C ", 8 hex digits, a blank and the length in decimal: the
//           CRC-32C and the length of the whole divided file
// and, for a file whose name the system's code page cannot hold, one line
// more with that name:
//   line 6  "UTF-8 " and the divided file's exact name in UTF-8; lines 1
//           and 2 then name the stand-in the pieces are stored under
// Lines 1 and 2 are in the code page, as the names' bytes. A reader of the
// three-line format stops after line 3, so it reads these files as it
// always did (and restores such a set under its stand-in name). A file of
// three lines (an older set) is not verified. Portable: no windows.h.
#pragma once

#include <cstdint>
#include <string>

#include "text_reader.h"

// The split-information file of the file (or first piece) D is D followed
// by this suffix, in the same folder.
constexpr char kSplitInfoSuffix[] = ".$I$";

// The exact bytes of the file: the source's name and extension, LF, the
// destination's name and extension, a point and `nextPiece` as "%03d", LF,
// `bytesSoFar` in decimal, LF.
std::string FormatSplitInfo(const char* sourcePath, const char* destPath, int nextPiece, long long bytesSoFar);

// The checksums of lines 4 and 5.
struct SplitChecksums {
    uint32_t soFar = 0;        // of the divided file's first bytesSoFar bytes
    uint32_t whole = 0;        // of the whole divided file
    long long wholeLength = 0;
};
// The same three lines followed by the checksum lines, and line 6 when
// `exactName` is given.
std::string FormatSplitInfo(const char* sourcePath, const char* destPath, int nextPiece, long long bytesSoFar,
                            const SplitChecksums& checksums, const std::string& exactName = std::string());
// Line 6 alone, with its LF; empty for an empty name.
std::string ExactNameLine(const std::string& exactName);

struct SplitInfo {
    std::string nameLine;   // line 1: the joined file's name
    std::string pieceLine;  // line 2: the next piece's name
    long long bytesSoFar = 0;  // line 3 as a number
    enum class Proof {
        None,     // three lines: a set that is not verified
        Present,  // lines 4 and 5 as this program writes them
        Damaged,  // anything else after line 3: the set cannot be trusted
    };
    Proof proof = Proof::None;
    SplitChecksums checksums;  // when Present
    std::string exactName;     // line 6: the divided file's own name, when lines 1 and 2 name a stand-in
};

// Reads the three lines as the program always has: each line at most 1,023
// bytes (the rest of a longer line reads as the next line), one final LF
// removed, a missing line read as empty; line 3 at most 31 bytes, converted
// like strtol (blanks, a sign, digits up to the first non-digit; none gives
// 0), saturating at the 64-bit limits. Then the checksum lines, if any:
// exactly lines 4 and 5 as FormatSplitInfo writes them (hex digits in
// either case), a whole length no shorter than line 3, then line 6 or
// nothing, and nothing after it; otherwise the proof is Damaged. Read failures of the reader's source
// propagate.
SplitInfo ParseSplitInfo(TextModeReader& reader);

// Line 3's conversion on its own.
long long ParseByteCount(const char* text);

// True when `name` is a plain file name that stays in the folder it is put
// in: not empty, not "." or "..", and without "\", "/" or ":" as whole
// characters. The restore refuses names from a split-information file that
// are not.
bool IsBareFileName(const char* name);
