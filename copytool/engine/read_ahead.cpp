#include "read_ahead.h"

#include <algorithm>
#include <cstring>

// One block of the ring, handed between the two threads under the lock:
// the reader fills it while it is not full, the taker reads it while it is.
struct ReadAhead::Slot {
    UINT size = 0;  // 0 in a full slot: the source has ended
    bool full = false;
    bool failed = false;
    CFileException error{ CFileException::none, 0, "" };
};

// The work, run on a thread of the pool, that reads the blocks into the
// ring, in order, until the source or `total` ends or a read fails; each end
// is met by the taker in its turn. Waiting is on a condition variable (no
// round trip to Wine's server), and each side wakes the other only when it
// sleeps.
class ReadAhead::Reader {
public:
    Reader(CFile& source, long long total, char* buffer) : m_source(source), m_total(total), m_buffer(buffer) {}

    ~Reader()
    {
        if (!m_work)
            return;
        AcquireSRWLockExclusive(&m_lock);
        m_stop = true;
        ReleaseSRWLockExclusive(&m_lock);
        WakeAllConditionVariable(&m_changed);
        // A read in progress is let finish: the source stays the caller's.
        WaitForThreadpoolWorkCallbacks(m_work, FALSE);
        CloseThreadpoolWork(m_work);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Start()
    {
        m_work = CreateThreadpoolWork(Main, this, nullptr);
        if (m_work)
            SubmitThreadpoolWork(m_work);
        return m_work != nullptr;
    }

    Block Take(long long most)
    {
        if (m_holding && m_slotTaken == m_slots[m_taking].size && m_slots[m_taking].size > 0) {
            AcquireSRWLockExclusive(&m_lock);
            m_slots[m_taking].full = false;
            const bool wake = m_readerWaits && FullSlots() <= kBlocks / 2;
            ReleaseSRWLockExclusive(&m_lock);
            if (wake)
                WakeAllConditionVariable(&m_changed);
            m_taking = (m_taking + 1) % kBlocks;
            m_slotTaken = 0;
            m_holding = false;
        }
        if (!m_holding) {
            AcquireSRWLockExclusive(&m_lock);
            while (!m_slots[m_taking].full) {
                m_takerWaits = true;
                SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
            }
            m_takerWaits = false;
            ReleaseSRWLockExclusive(&m_lock);
            m_holding = true;
        }
        // Full: the reader leaves this slot alone until it is given back.
        const Slot& slot = m_slots[m_taking];
        if (slot.failed)
            throw slot.error;
        const UINT size = static_cast<UINT>(std::min<long long>(most, slot.size - m_slotTaken));
        const Block block = { m_buffer + static_cast<size_t>(m_taking) * kBlockBytes + m_slotTaken, size };
        m_slotTaken += size;
        return block;
    }

private:
    // Under the lock.
    int FullSlots() const
    {
        int full = 0;
        for (const Slot& slot : m_slots)
            full += slot.full ? 1 : 0;
        return full;
    }

    static void CALLBACK Main(PTP_CALLBACK_INSTANCE, void* reader, PTP_WORK)
    {
        static_cast<Reader*>(reader)->Run();
    }

    void Run()
    {
        long long read = 0;
        for (int i = 0;; i = (i + 1) % kBlocks) {
            AcquireSRWLockExclusive(&m_lock);
            // A full ring is read on only once half of it is free again:
            // one wake-up for every two blocks written, not one per block.
            if (m_slots[i].full) {
                while (FullSlots() > kBlocks / 2 && !m_stop) {
                    m_readerWaits = true;
                    SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
                }
                m_readerWaits = false;
            }
            const bool stop = m_stop;
            ReleaseSRWLockExclusive(&m_lock);
            if (stop)
                return;
            Slot filled;
            try {
                const UINT want = static_cast<UINT>(std::min<long long>(kBlockBytes, m_total - read));
                filled.size = want > 0 ? m_source.Read(m_buffer + static_cast<size_t>(i) * kBlockBytes, want) : 0;
            } catch (const CFileException& error) {
                filled.failed = true;
                filled.error = error;
            }
            read += filled.size;
            filled.full = true;
            AcquireSRWLockExclusive(&m_lock);
            m_slots[i] = filled;
            const bool wake = m_takerWaits;
            ReleaseSRWLockExclusive(&m_lock);
            if (wake)
                WakeAllConditionVariable(&m_changed);
            if (filled.failed || filled.size == 0)
                return;
        }
    }

    CFile& m_source;
    const long long m_total;
    char* const m_buffer;
    Slot m_slots[kBlocks];
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    // Under the lock: who sleeps until a slot changes (each side wakes the
    // other only when it sleeps).
    bool m_readerWaits = false;
    bool m_takerWaits = false;
    bool m_stop = false;
    PTP_WORK m_work = nullptr;
    // The taker's place: the slot it takes from and how much of it it has.
    int m_taking = 0;
    UINT m_slotTaken = 0;
    bool m_holding = false;
};

static_assert(BlockMemory::kBytes >= (ReadAhead::kBlocks + 1) * static_cast<size_t>(ReadAhead::kBlockBytes),
              "a ring and a joined take fit the block memory");

ReadAhead::ReadAhead(CFile& source, long long total, long long largestTake, Takes takes)
    : m_source(source),
      m_total(std::max(0LL, total)),
      m_takes(takes),
      m_buffer(m_memory.Bytes()),
      m_joined(m_memory.Bytes() + kBlocks * static_cast<size_t>(kBlockBytes))
{
    if (largestTake > kBlockBytes)
        throw CFileException(CFileException::generic, ERROR_INVALID_PARAMETER, "");
    if (m_total >= kFromBytes) {
        m_start = source.GetPosition();
        m_reader.reset(new Reader(source, m_total, m_buffer));
        if (!m_reader->Start())
            m_reader.reset();  // no thread to be had: the taker reads
    }
}

ReadAhead::~ReadAhead()
{
    m_reader.reset();  // before the memory it reads into is given back
}

ReadAhead::Block ReadAhead::Take(long long most)
{
    Block block = { m_buffer, 0 };
    if (!m_reader) {
        const long long want = std::min({ most, static_cast<long long>(kBlockBytes), m_total - m_taken });
        if (want > 0)
            block.size = m_source.Read(m_buffer, static_cast<UINT>(want));
    } else {
        block = m_reader->Take(most);
        if (m_takes == Takes::Exact && block.size > 0 && block.size < most)
            block = JoinTake(block, most);
    }
    m_taken += block.size;
    return block;
}

ReadAhead::Block ReadAhead::JoinTake(Block first, long long most)
{
    std::memcpy(m_joined, first.bytes, first.size);
    UINT size = first.size;
    while (size < most) {
        const Block next = m_reader->Take(most - size);
        if (next.size == 0)
            break;
        std::memcpy(m_joined + size, next.bytes, next.size);
        size += next.size;
    }
    return { m_joined, size };
}

void ReadAhead::Finish()
{
    if (!m_reader)
        return;  // read in turn: the source stands where the last take ended
    m_reader.reset();
    m_source.Seek(m_start + m_taken);
}
