#include "transfer_plan.h"

#include <algorithm>
#include <cstring>

long long LargestFileBytes(const char* fileSystem)
{
    if (fileSystem == nullptr)
        return kNoFileSizeLimit;
    if (std::strcmp(fileSystem, "FAT32") == 0)
        return 0xFFFFFFFFLL;
    if (std::strcmp(fileSystem, "FAT") == 0 || std::strcmp(fileSystem, "FAT12") == 0 ||
        std::strcmp(fileSystem, "FAT16") == 0)
        return 0x7FFFFFFFLL;
    return kNoFileSizeLimit;
}

long long NextRequest(const TransferState& state)
{
    if (state.kind == TransferKind::Piece && state.room <= 0)
        return kRoomUsedUp;
    if (state.remaining <= 0)
        return kTransferDone;
    long long space = state.room;
    if (state.kind == TransferKind::WholeFile && state.clusterBytes > 0) {
        const long long tail = (state.clusterBytes - state.written % state.clusterBytes) % state.clusterBytes;
        space = std::max(space, tail);
    }
    space = std::min(space, state.fileSizeLimit - state.written);
    if (space <= 0)
        return kRoomUsedUp;
    return std::min({ kBlockBytes, space, state.remaining });
}
