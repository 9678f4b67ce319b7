/*
 * Works out the transfer arithmetic for one destination file: the largest file a named file system
 * holds, the size of each next read, and the room a TransferPlan counts down by hand. Each Moved
 * call subtracts the bytes from the reckoned room. SetRoom replaces the reckoning with a fresh
 * measure whenever RoomNeeded asks for one, so a caller checks RoomNeeded, measures if told to,
 * then calls NextRequest and Moved.
 */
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
        // Bytes left in the cluster the last write ended in: with 4096-byte clusters and 10000
        // written, 10000 % 4096 = 1808, so 2288; the outer modulo makes a cluster-aligned file
        // give 0, not a whole cluster.
        const long long tail = (state.clusterBytes - state.written % state.clusterBytes) % state.clusterBytes;
        space = std::max(space, tail);
    }
    space = std::min(space, state.fileSizeLimit - state.written);
    if (space <= 0)
        return kRoomUsedUp;
    return std::min({ BlockBytes(state.kind), space, state.remaining });
}

long long BlockBytes(TransferKind kind)
{
    return kind == TransferKind::Piece ? kBlockBytes : kLargeBlockBytes;
}

TransferPlan::TransferPlan(TransferKind kind, long long clusterBytes, long long fileSizeLimit, long long written,
                           long long remaining)
    : m_kind(kind), m_clusterBytes(clusterBytes), m_fileSizeLimit(fileSizeLimit), m_written(written),
      m_remaining(remaining)
{
}

long long TransferPlan::Margin() const
{
    // A write takes up to one cluster beyond its bytes, and some file
    // systems a block of their own now and then.
    return kMarginBytes + 2 * m_clusterBytes + m_sinceMeasure / 16;
}

bool TransferPlan::NearReserve() const
{
    return m_room - Margin() <= BlockBytes(m_kind);
}

bool TransferPlan::RoomNeeded() const
{
    if (!m_roomKnown || m_sinceMeasure >= kMeasureEveryBytes)
        return true;
    // Clamped at zero, so once the source is done the reckoned room only has to stay above the
    // margin.
    const long long next = std::max(0LL, std::min(BlockBytes(m_kind), m_remaining));
    return m_room - Margin() <= next;
}

void TransferPlan::SetRoom(long long room)
{
    m_roomKnown = true;
    m_room = room;
    m_sinceMeasure = 0;
}

long long TransferPlan::NextRequest() const
{
    const TransferState state = { m_room, m_clusterBytes, m_written, m_remaining, m_fileSizeLimit, m_kind };
    const long long request = ::NextRequest(state);
    // Near the reserve every kind, not just a piece, is capped at kBlockBytes.
    return NearReserve() ? std::min(request, kBlockBytes) : request;
}

void TransferPlan::Moved(long long bytes)
{
    m_written += bytes;
    m_remaining -= bytes;
    m_room -= bytes;
    m_sinceMeasure += bytes;
}
