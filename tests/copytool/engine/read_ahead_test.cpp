// The blocks a transfer takes from its source: read ahead on a thread of
// their own for a large file, in turn for a smaller one, the same bytes
// either way; and the memory they pass through, kept from one file to the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "block_memory.h"
#include "read_ahead.h"
#include "temp_folder.h"

namespace {

TEST(ReadAheadTest, TakesGiveTheSourceInOrderAndFinishLeavesItAfterTheLastByteTaken)
{
    struct Case {
        const char* what;
        long long fileBytes;
        long long start;         // where the source stands when the reading begins
        long long total;         // the bytes the reading may take
        long long take;          // the size of each take
        ReadAhead::Takes takes;
        int takesBeforeFinish;   // -1: until the reading ends
    };
    const long long ahead = ReadAhead::kFromBytes;
    const Case cases[] = {
        { "large, a division's exact takes across the blocks", ahead + 300001, 1000, ahead + 200000, 65535,
          ReadAhead::Takes::Exact, -1 },
        { "large, a piece that ends midway", ahead + 300001, 7, ahead / 2 + 12345, 65535, ReadAhead::Takes::Exact, 50 },
        { "large, whole blocks", ahead + 300001, 0, ahead + 300001, ReadAhead::kBlockBytes, ReadAhead::Takes::AnySize,
          -1 },
        { "large, takes smaller than a block (near the reserve)", ahead + 300001, 3, ahead + 200000, 65535,
          ReadAhead::Takes::AnySize, -1 },
        { "large, ended early", ahead + 300001, 0, ahead + 300001, ReadAhead::kBlockBytes, ReadAhead::Takes::AnySize,
          3 },
        { "small, read in turn", 1000000, 5, 999000, 65535, ReadAhead::Takes::Exact, -1 },
        { "small, ended early", 1000000, 0, 1000000, ReadAhead::kBlockBytes, ReadAhead::Takes::AnySize, 2 },
    };
    TempFolder folder;
    std::string content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (content.size() != static_cast<size_t>(c.fileBytes)) {
            content = PatternBytes(static_cast<size_t>(c.fileBytes), 3);
            WriteBytes(folder / "SOURCE.BIN", content);
        }
        CFile source;
        ASSERT_TRUE(source.Open((folder / "SOURCE.BIN").c_str(), CFile::modeRead | CFile::typeBinary));
        source.Seek(c.start);
        std::string taken;
        {
            ReadAhead blocks(source, c.total, c.take, c.takes);
            for (int i = 0; c.takesBeforeFinish < 0 || i < c.takesBeforeFinish; ++i) {
                const ReadAhead::Block block = blocks.Take(c.take);
                const long long rest = c.total - static_cast<long long>(taken.size());
                if (block.size == 0) {
                    EXPECT_EQ(0, rest) << "the reading ended early";
                    break;
                }
                ASSERT_LE(block.size, c.take);
                if (c.takes == ReadAhead::Takes::Exact) {
                    ASSERT_EQ(std::min(c.take, rest), block.size) << "take " << i;
                }
                taken.append(block.bytes, block.size);
            }
            blocks.Finish();
        }
        EXPECT_TRUE(taken == content.substr(static_cast<size_t>(c.start), taken.size())) << "the bytes differ";
        if (c.takesBeforeFinish < 0) {
            EXPECT_EQ(c.total, static_cast<long long>(taken.size()));
        }
        EXPECT_EQ(c.start + static_cast<long long>(taken.size()), source.GetPosition());
        source.Close();
    }
}

TEST(BlockMemoryTest, IsKeptForTheNextTransferAndNeverShared)
{
    // New memory comes zeroed: what the last transfer left in it shows
    // that it was kept, not given back and mapped again.
    {
        const BlockMemory memory;
        memory.Bytes()[0] = 1;
        memory.Bytes()[BlockMemory::kBytes - 1] = 2;  // all of it is there
    }
    const BlockMemory next;
    EXPECT_EQ(1, next.Bytes()[0]) << "a transfer after the last one takes the memory it left";
    EXPECT_EQ(2, next.Bytes()[BlockMemory::kBytes - 1]);
    const BlockMemory atTheSameTime;
    EXPECT_NE(next.Bytes(), atTheSameTime.Bytes());
    EXPECT_EQ(0u, reinterpret_cast<unsigned long long>(atTheSameTime.Bytes()) % 4096) << "page aligned";
}

}  // namespace
