#include "transfer.h"

#include <malloc.h>

#include <algorithm>

#include "disk_measures.h"

namespace {

// A transfer's buffer: whole pages, aligned to a page (so to any sector),
// no larger than the transfer needs: a small file's copy stays cheap.
class BlockBuffer {
public:
    explicit BlockBuffer(long long largestRead)
        : m_size(static_cast<size_t>((std::max(1LL, std::min(largestRead, static_cast<long long>(kBufferBytes))) +
                                      kPageBytes - 1) / kPageBytes * kPageBytes)),
          m_bytes(static_cast<char*>(_aligned_malloc(m_size, kPageBytes)))
    {
        if (!m_bytes)
            throw CFileException(CFileException::generic, ERROR_NOT_ENOUGH_MEMORY, "");
    }
    ~BlockBuffer() { _aligned_free(m_bytes); }
    BlockBuffer(const BlockBuffer&) = delete;
    BlockBuffer& operator=(const BlockBuffer&) = delete;
    char* Bytes() const { return m_bytes; }
    UINT Size() const { return static_cast<UINT>(m_size); }

private:
    static const long long kPageBytes = 4096;
    size_t m_size;
    char* m_bytes;
};

}  // namespace

TransferEnd Transfer(CFile& source, long long& remaining, TransferTarget& target)
{
    // No read asks for more than a block or than the source holds.
    BlockBuffer buffer(std::min(BlockBytes(target.kind), remaining));
    TransferPlan plan(target.kind, target.clusterBytes, target.fileSizeLimit, target.written, remaining);
    for (;;) {
        if (plan.RoomNeeded())
            plan.SetRoom(RoomLeft(GetFreeBytes(target.file, target.path), target.clusterBytes));
        const long long request = plan.NextRequest();
        if (request == kTransferDone)
            return TransferEnd::SourceDone;
        if (request == kRoomUsedUp)
            return TransferEnd::RoomUsedUp;
        const UINT got = source.Read(buffer.Bytes(), static_cast<UINT>(request));
        if (got == 0)
            throw CFileException(CFileException::endOfFile, ERROR_HANDLE_EOF, "");
        try {
            target.file.Write(buffer.Bytes(), got);
        } catch (const CFileException& error) {
            if (error.m_cause != CFileException::diskFull || target.kind == TransferKind::Piece)
                throw;
            return TransferEnd::RoomUsedUp;
        }
        if (target.checksum)
            target.checksum->Update(buffer.Bytes(), got);
        plan.Moved(got);
        target.written = plan.Written();
        remaining = plan.Remaining();
        if (target.progress)
            target.progress->ReportBytes(got);
    }
}

void AddToChecksum(CFile& file, Crc32c& checksum)
{
    // Nothing is written and no room is measured: the largest blocks.
    BlockBuffer buffer(kBufferBytes);
    for (UINT got; (got = file.Read(buffer.Bytes(), buffer.Size())) > 0;)
        checksum.Update(buffer.Bytes(), got);
}
