// The memory a transfer moves its blocks through, kept from one file to the
// next. Under Wine a buffer of this size comes from a mapping of its own:
// taken anew for every file, each of its pages was faulted in afresh (the
// system's read touches every page of the buffer it is given), which cost
// a millisecond and more per file on a folder of many middle-sized files.
// Kept, its pages stay in memory.
#pragma once

#include <cstddef>

class BlockMemory {
public:
    // Enough for a ring of blocks read ahead and an exact take put together
    // from two of them (see read_ahead.h).
    static const size_t kBytes = 5 * 1024 * 1024;

    // The memory kept from the last transfer, or new memory when another
    // transfer holds it or none was kept. Throws CFileException when no
    // memory is to be had.
    BlockMemory();
    // Kept for the next transfer.
    ~BlockMemory();
    BlockMemory(const BlockMemory&) = delete;
    BlockMemory& operator=(const BlockMemory&) = delete;

    // kBytes, aligned to a page (so to any sector).
    char* Bytes() const { return m_bytes; }

private:
    char* m_bytes;
};
