// CRC-32C: the published check values, any split of the bytes, and the
// processor's instruction and the tables agreeing on every length and
// alignment.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "crc32c.h"

namespace {

TEST(Crc32cTest, PublishedCheckValues)
{
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t crc;
    };
    std::string ascending, descending;
    for (int i = 0; i < 32; ++i) {
        ascending += static_cast<char>(i);
        descending += static_cast<char>(31 - i);
    }
    // The check value of the algorithm's catalogue entry and the vectors of
    // RFC 3720 (iSCSI), appendix B.4.
    const Case cases[] = {
        { "empty", "", 0x00000000u },
        { "123456789", "123456789", 0xE3069283u },
        { "32 zero bytes", std::string(32, '\0'), 0x8A9136AAu },
        { "32 bytes of FF", std::string(32, '\xFF'), 0x62A8AB43u },
        { "00 to 1F", ascending, 0x46DD794Eu },
        { "1F to 00", descending, 0x113FDB5Cu },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.crc, Crc32c::Of(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(c.crc, Crc32c::OfByTable(c.bytes.data(), c.bytes.size())) << c.what;
    }
}

TEST(Crc32cTest, AnySplitAndAlignmentGivesTheSameValue)
{
    std::mt19937 random(7);
    // Long runs are taken as three streams of 4,096 bytes side by side.
    const size_t kThreeStreams = 3 * 4096;
    std::vector<char> bytes(2 * kThreeStreams + 100);
    for (char& b : bytes)
        b = static_cast<char>(random());
    for (size_t offset : { 0, 1, 3, 7 }) {
        for (size_t length : { size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(63), size_t(4092),
                               kThreeStreams - 1, kThreeStreams, kThreeStreams + 9, 2 * kThreeStreams + 77 }) {
            const char* data = bytes.data() + offset;
            const uint32_t whole = Crc32c::OfByTable(data, length);
            EXPECT_EQ(whole, Crc32c::Of(data, length)) << offset << " " << length;
            for (size_t split : { size_t(0), length / 3, length / 2, length }) {
                Crc32c parts;
                parts.Update(data, split);
                parts.Update(data + split, length - split);
                EXPECT_EQ(whole, parts.Value()) << offset << " " << length << " split " << split;
            }
        }
    }
}

}  // namespace
