// The pieces of divided files as they lie on the disks: what a
// split-information file says, and which disk holds the piece it names.
// The session uses this as the person uses the numbers written on the
// disk labels, to answer the restore's prompt for the next piece.
#pragma once

#include <string>
#include <vector>

#include "disk_set.h"
#include "source_model.h"

// The three lines of a split-information file (NAME.$I$), and whether the
// two checksum lines follow them.
struct SplitInfo {
    std::wstring name;  // the divided file
    std::wstring next;  // the piece on the next disk, NAME.001 ...
    long long soFar = -1;  // bytes of the file on this disk and the disks before
    bool proven = false;   // lines 4 and 5 are checksum lines
};
bool ReadSplitInfo(const std::wstring& path, SplitInfo* info);

// NAME.NNN for piece `number` (1 to 999).
std::wstring PieceName(const std::wstring& name, int number);
// The divided file's name and the piece's number for a name NAME.NNN;
// false for any other name.
bool ParsePieceName(const std::wstring& piece, std::wstring* name, int* number);

// The disk among `candidates` that holds `piece` as the continuation of
// the piece beside the split-information file on disk `from`: last
// written at the same time, and of the length that file and the next one
// (or the whole file's version) imply. DiskSet::kNone when none does.
size_t DiskOfNextPiece(const DiskSet& disks, const SourceModel& model, size_t from, const std::wstring& piece,
                       const std::vector<size_t>& candidates);
