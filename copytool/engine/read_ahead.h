// The bytes of a source file in order, as a transfer takes them. A large
// file is read on a thread of the process's pool, a few blocks ahead of the
// taker: the next block is read while the last one is written, which under
// Wine made a copy of 256 MiB on tmpfs about a fifth faster than reading and
// writing in turn. The pool keeps its thread from one file to the next (a
// thread of its own was made and ended for each file, and waiting for its
// end cost 2 ms). A smaller file, or a file with no thread to be had, is
// read in the taker's own thread, one read per take.
#pragma once

#include <windows.h>

#include <memory>

#include "block_memory.h"
#include "file.h"
#include "transfer_plan.h"

class ReadAhead {
public:
    // The blocks read ahead (a transfer's large block), and how many of
    // them are kept.
    static const UINT kBlockBytes = static_cast<UINT>(kLargeBlockBytes);
    static const int kBlocks = 4;
    // Only a file of this size or more is read ahead: on a file of a few
    // MiB the hand-overs between two threads (and, when it was measured, a
    // thread's start and end for each file) cost more than the overlap
    // saved, and reading ahead each file of a folder of middle-sized
    // programs made its copy half as slow again.
    static const long long kFromBytes = 64LL * 1024 * 1024;

    struct Block {
        const char* bytes;
        UINT size;  // 0: the source has ended
    };

    enum class Takes {
        // Each take is the size asked for unless the source ends (a piece
        // of a division: where it ends follows from its blocks). A take
        // that spans two blocks read ahead is put together in a buffer of
        // its own.
        Exact,
        // A take may end early, where a block read ahead ends.
        AnySize,
    };

    // Reads at most `total` bytes of `source` from where it stands;
    // `source` is not touched by anyone else until Finish or until this
    // object is gone. No take asks for more than `largestTake` (at most a
    // block).
    ReadAhead(CFile& source, long long total, long long largestTake, Takes takes);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Up to `most` (1 to `largestTake`) of the next bytes, valid until the
    // next take; an empty block when the source (or `total`) has ended.
    // Read failures throw CFileException here, in the taker's thread, when
    // their block is due.
    Block Take(long long most);

    // Stops reading and leaves `source` right after the last byte taken,
    // where the next reader of it starts. Throws CFileException when the
    // source cannot be put there.
    void Finish();

private:
    struct Slot;
    class Reader;

    // An exact take that `first` began, completed from the blocks after it.
    Block JoinTake(Block first, long long most);

    CFile& m_source;
    const long long m_total;
    const Takes m_takes;
    long long m_start = 0;  // where `source` stood, when read ahead
    long long m_taken = 0;
    BlockMemory m_memory;
    std::unique_ptr<Reader> m_reader;
    char* const m_buffer;  // the ring read ahead, or the one read buffer
    char* const m_joined;  // an exact take put together from two blocks
};
