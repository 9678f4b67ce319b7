#include "transfer.h"

#include <memory>

#include "disk_measures.h"

TransferEnd Transfer(CFile& source, long long& remaining, TransferTarget& target)
{
    std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
    for (;;) {
        const TransferState state = { RoomLeft(GetFreeBytes(target.file, target.path), target.clusterBytes),
                                      target.clusterBytes, target.written, remaining, target.fileSizeLimit,
                                      target.kind };
        const long long request = NextRequest(state);
        if (request == kTransferDone)
            return TransferEnd::SourceDone;
        if (request == kRoomUsedUp)
            return TransferEnd::RoomUsedUp;
        const UINT got = source.Read(buffer.get(), static_cast<UINT>(request));
        if (got == 0)
            throw CFileException(CFileException::endOfFile, ERROR_HANDLE_EOF, "");
        target.file.Write(buffer.get(), got);
        if (target.checksum)
            target.checksum->Update(buffer.get(), got);
        target.written += got;
        remaining -= got;
        if (target.progress)
            target.progress->ReportBytes(got);
    }
}

void AddToChecksum(CFile& file, Crc32c& checksum)
{
    // Larger blocks than a transfer's: nothing is written, and no room is measured.
    const UINT kReadBytes = 1024 * 1024;
    std::unique_ptr<char[]> buffer(new char[kReadBytes]);
    for (UINT got; (got = file.Read(buffer.get(), kReadBytes)) > 0;)
        checksum.Update(buffer.get(), got);
}
