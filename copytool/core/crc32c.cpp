#include "crc32c.h"

#include <cstring>

namespace {

const uint32_t kPolynomial = 0x82F63B78u;  // reflected

// table[k][b]: the CRC of byte b followed by k zero bytes.
struct Tables {
    uint32_t table[8][256];
    Tables()
    {
        for (uint32_t b = 0; b < 256; ++b) {
            uint32_t crc = b;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ ((crc & 1) ? kPolynomial : 0);
            table[0][b] = crc;
        }
        for (uint32_t b = 0; b < 256; ++b)
            for (int k = 1; k < 8; ++k)
                table[k][b] = (table[k - 1][b] >> 8) ^ table[0][table[k - 1][b] & 0xFF];
    }
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}

// Eight bytes at a time through the sliced tables, the rest one by one.
uint32_t UpdateByTable(uint32_t crc, const unsigned char* p, size_t length)
{
    const auto& t = TheTables().table;
    for (; length >= 8; p += 8, length -= 8) {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        low ^= crc;  // little-endian: the first byte is the lowest
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; length > 0; ++p, --length)
        crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF];
    return crc;
}

#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#define CRC32C_BY_INSTRUCTION 1

// The instruction takes three cycles but a new one can start every cycle:
// one chain of it leaves the unit idle two cycles in three. Long runs are
// therefore taken as three streams of kStreamBytes side by side, whose
// values are then joined.
const size_t kStreamBytes = 4096;

// The register after eight zero bytes per step, `steps` times.
__attribute__((target("sse4.2"))) uint32_t AfterZeros(uint32_t crc, size_t steps)
{
    uint64_t state = crc;
    for (; steps > 0; --steps)
        state = __builtin_ia32_crc32di(state, 0);
    return static_cast<uint32_t>(state);
}

// What kStreamBytes zero bytes do to a register. The register's update is
// linear, so this is the XOR of what they do to each of its set bits: four
// tables, one for each of its bytes.
class StreamShift {
public:
    StreamShift()
    {
        uint32_t ofBit[32];
        for (int bit = 0; bit < 32; ++bit)
            ofBit[bit] = AfterZeros(1u << bit, kStreamBytes / 8);
        for (int k = 0; k < 4; ++k) {
            for (uint32_t b = 0; b < 256; ++b) {
                uint32_t value = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (b & (1u << bit))
                        value ^= ofBit[8 * k + bit];
                m_table[k][b] = value;
            }
        }
    }
    uint32_t operator()(uint32_t crc) const
    {
        return m_table[0][crc & 0xFF] ^ m_table[1][(crc >> 8) & 0xFF] ^ m_table[2][(crc >> 16) & 0xFF] ^
               m_table[3][crc >> 24];
    }

private:
    uint32_t m_table[4][256];
};

// The processor's own CRC-32C instruction, eight bytes at a time.
__attribute__((target("sse4.2"))) uint32_t UpdateByInstruction(uint32_t crc, const unsigned char* p, size_t length)
{
    uint64_t state = crc;
    if (length >= 3 * kStreamBytes) {
        static const StreamShift shift;
        for (; length >= 3 * kStreamBytes; p += 3 * kStreamBytes, length -= 3 * kStreamBytes) {
            // The second and third streams start from a register of zero;
            // the first one's value, shifted past the second, and so on.
            uint64_t second = 0;
            uint64_t third = 0;
            for (size_t at = 0; at < kStreamBytes; at += 8) {
                uint64_t words[3];
                std::memcpy(&words[0], p + at, 8);
                std::memcpy(&words[1], p + kStreamBytes + at, 8);
                std::memcpy(&words[2], p + 2 * kStreamBytes + at, 8);
                state = __builtin_ia32_crc32di(state, words[0]);
                second = __builtin_ia32_crc32di(second, words[1]);
                third = __builtin_ia32_crc32di(third, words[2]);
            }
            state = shift(shift(static_cast<uint32_t>(state)) ^ static_cast<uint32_t>(second)) ^
                    static_cast<uint32_t>(third);
        }
    }
    for (; length >= 8; p += 8, length -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        state = __builtin_ia32_crc32di(state, word);
    }
    uint32_t rest = static_cast<uint32_t>(state);
    for (; length > 0; ++p, --length)
        rest = __builtin_ia32_crc32qi(rest, *p);
    return rest;
}

bool HasInstruction()
{
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}
#endif

}  // namespace

void Crc32c::Update(const void* data, size_t length)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
#ifdef CRC32C_BY_INSTRUCTION
    if (HasInstruction()) {
        m_state = UpdateByInstruction(m_state, p, length);
        return;
    }
#endif
    m_state = UpdateByTable(m_state, p, length);
}

uint32_t Crc32c::Of(const void* data, size_t length)
{
    Crc32c crc;
    crc.Update(data, length);
    return crc.Value();
}

uint32_t Crc32c::OfByTable(const void* data, size_t length)
{
    return ~UpdateByTable(0xFFFFFFFFu, static_cast<const unsigned char*>(data), length);
}
