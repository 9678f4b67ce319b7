// The split-information file on the destination disks: written by the
// dividing copy beside each full disk's piece, read by the restore run.
// The bytes are those of split_info_format.h.
#pragma once

#include <string>

#include "split_info_format.h"

class CFileException;

// Writes destPath + ".$I$" naming piece `nextPiece` and the bytes written
// so far, and the checksum lines when `checksums` is given; false when the
// file cannot be written whole (a cut-off file is removed: it could pass
// for a valid one).
bool WriteSplitInfo(const char* destPath, const char* sourcePath, int nextPiece, long long bytesSoFar,
                    const SplitChecksums* checksums = nullptr);

// The bytes of the split-information file beside the piece `storedPath`
// (its names in the code page, which holds them) with the checksums, and
// line 6 when the set's file has an `exactName` of its own.
std::string SplitInfoBytes(const char* storedPath, int nextPiece, long long bytesSoFar, const SplitChecksums& checksums,
                           const std::string& exactName);
// Writes `bytes` (SplitInfoBytes') as destPath + ".$I$", the same way; on
// failure `error` (when given) says why.
bool WriteSplitInfo(const char* destPath, const std::string& bytes, CFileException* error = nullptr);
// The bytes of the split-information file at `infoPath`, as far as the
// first 4 KiB; false when there is none that can be read.
bool ReadSplitInfoBytes(const char* infoPath, std::string& bytes);
// Reads the whole file; false when it cannot be opened or read.
bool ReadSplitInfo(const char* infoPath, SplitInfo& info);

// Reads lines 1 and 2 into the caller's 1,024-byte buffers and returns
// line 3 as a number; -1 with both buffers empty when the file cannot be
// opened or read.
long long ReadSplitInfo(const char* infoPath, char* nameLine, char* pieceLine);
