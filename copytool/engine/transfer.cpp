#include "transfer.h"

#include "block_memory.h"
#include "disk_measures.h"
#include "read_ahead.h"

TransferEnd Transfer(CFile& source, long long& remaining, TransferTarget& target)
{
    // A piece's blocks are exactly the sizes planned: where it ends follows
    // from them. A whole file and a join give the same bytes whatever their
    // blocks.
    const ReadAhead::Takes takes =
        target.kind == TransferKind::Piece ? ReadAhead::Takes::Exact : ReadAhead::Takes::AnySize;
    ReadAhead blocks(source, remaining, BlockBytes(target.kind), takes);
    TransferPlan plan(target.kind, target.clusterBytes, target.fileSizeLimit, target.written, remaining);
    for (;;) {
        if (plan.RoomNeeded())
            plan.SetRoom(RoomLeft(GetFreeBytes(target.file, target.path), target.clusterBytes));
        const long long request = plan.NextRequest();
        if (request == kTransferDone || request == kRoomUsedUp) {
            blocks.Finish();  // the next piece reads on from here
            return request == kTransferDone ? TransferEnd::SourceDone : TransferEnd::RoomUsedUp;
        }
        const ReadAhead::Block block = blocks.Take(request);
        if (block.size == 0)
            throw CFileException(CFileException::endOfFile, ERROR_HANDLE_EOF, "");
        try {
            target.file.Write(block.bytes, block.size);
        } catch (const CFileException& error) {
            if (error.m_cause != CFileException::diskFull || target.kind == TransferKind::Piece)
                throw;
            return TransferEnd::RoomUsedUp;  // the file is not kept: where the source stands is moot
        }
        if (target.checksum)
            target.checksum->Update(block.bytes, block.size);
        plan.Moved(block.size);
        target.written = plan.Written();
        remaining = plan.Remaining();
        if (target.progress)
            target.progress->ReportBytes(block.size);
    }
}

void AddToChecksum(CFile& file, Crc32c& checksum, CopyOperator* progress)
{
    // Read and summed in turn, in one thread: each block is summed while it
    // is still in this processor's cache. Read ahead on a second thread,
    // the pass took a fifth longer (its blocks reach the summing processor
    // through memory), so a pass with nothing to write does not.
    const BlockMemory memory;
    for (UINT got; (got = file.Read(memory.Bytes(), static_cast<UINT>(kLargeBlockBytes))) > 0;) {
        checksum.Update(memory.Bytes(), got);
        if (progress)
            progress->ReportBytes(got);
    }
}
