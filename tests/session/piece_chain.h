// The pieces of divided files as they lie on the disks: what a
// split-information file says, and which disk holds the piece it names.
// The session uses this as the person uses the numbers written on the
// disk labels, to answer the restore's prompt for the next piece.
//
// A file whose name the code page cannot hold is divided under a stand-in
// the code page holds: its first piece, its split-information files and its
// pieces all carry the stand-in, and the split-information file's line 6
// ("UTF-8 " and the exact name) gives the name back. The session works out
// the stand-in itself (StoredName) and checks every set on a disk against it.
#pragma once

#include <string>
#include <vector>

#include "disk_set.h"
#include "source_model.h"

// A split-information file (STORED.$I$).
struct SplitInfo {
    std::wstring stored;  // line 1: the name the set is stored under
    std::wstring next;    // line 2: the piece on the next disk, STORED.001 ...
    long long soFar = -1;  // line 3: bytes of the file on this disk and the disks before
    bool proven = false;   // lines 4 and 5 are checksum lines
    std::wstring exact;    // line 6, when there is one: the divided file's own name
    bool damaged = false;  // a line 6 that is not "UTF-8 " and a name, or more lines after it
    // The divided file's own name: line 6, else line 1.
    const std::wstring& Name() const { return exact.empty() ? stored : exact; }
};
bool ReadSplitInfo(const std::wstring& path, SplitInfo* info);

// The name the set of a file named `exact` is stored under: the name itself
// when the code page holds it; otherwise every character the code page
// cannot hold becomes "_", and "~" with the 8 upper-case hex digits of the
// CRC-32C of the name's UTF-8 bytes goes before the extension (the last
// point, unless the name starts with it).
std::wstring StoredName(const std::wstring& exact);
// The CRC-32C (Castagnoli) of `bytes`.
unsigned Crc32c(const std::string& bytes);
// The name the model ever had whose set is stored as `stored` (compared as
// the file system compares names), or false.
bool ExactNameOf(const SourceModel& model, const std::wstring& stored, std::wstring* exact);

// STORED.NNN for piece `number` (1 to 999).
std::wstring PieceName(const std::wstring& stored, int number);
// The stored name and the piece's number for a name STORED.NNN; false for
// any other name.
bool ParsePieceName(const std::wstring& piece, std::wstring* stored, int* number);

// The disk among `candidates` that holds `piece` as the continuation of
// the piece beside the split-information file on disk `from`: last
// written at the same time, and of the length that file and the next one
// (or the whole file's version) imply. DiskSet::kNone when none does.
size_t DiskOfNextPiece(const DiskSet& disks, const SourceModel& model, size_t from, const std::wstring& piece,
                       const std::vector<size_t>& candidates);
