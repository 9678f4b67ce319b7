// CRC-32C (Castagnoli, reflected polynomial 0x82F63B78, initial value and
// final XOR 0xFFFFFFFF): the checksum a division writes into its
// split-information files and a restore proves each piece with. Chosen for
// its speed: x86-64 processors since 2008 compute it in one instruction
// (SSE4.2), which keeps the check far below the cost of moving the bytes;
// elsewhere a table of eight 256-entry slices does it. Portable: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32c {
public:
    Crc32c() = default;
    // Goes on from the checksum `value` of some bytes: what is added next
    // counts as following them.
    static Crc32c After(uint32_t value)
    {
        Crc32c crc;
        crc.m_state = ~value;
        return crc;
    }
    // Adds `length` bytes to the checksum.
    void Update(const void* data, size_t length);
    // The checksum of all bytes added so far.
    uint32_t Value() const { return ~m_state; }

    // The checksum of one block.
    static uint32_t Of(const void* data, size_t length);
    // The same, always through the tables: for checking that both ways agree.
    static uint32_t OfByTable(const void* data, size_t length);

private:
    uint32_t m_state = 0xFFFFFFFFu;
};
