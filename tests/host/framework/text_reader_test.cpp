// Text-mode reading of hostile byte streams: line ends and Ctrl-Z split
// across the reader's buffer edges, NUL bytes, lone CRs, failing sources.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "memory_source.h"
#include "text_reader.h"

namespace {

std::vector<std::string> ReadAllLines(const std::string& bytes, int chunk)
{
    MemorySource source(bytes, chunk);
    TextModeReader reader(source);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

// A source that fails after handing out some bytes, as a disk does.
class FailingSource : public ByteSource {
public:
    explicit FailingSource(std::string bytes) : m_inner(std::move(bytes), 3) {}
    int ReadBytes(char* buffer, int count) override
    {
        const int n = m_inner.ReadBytes(buffer, count);
        if (n == 0)
            throw std::runtime_error("read error");
        return n;
    }

private:
    MemorySource m_inner;
};

// A source that reports an error as a negative count instead of throwing.
class NegativeSource : public ByteSource {
public:
    int ReadBytes(char*, int) override { return -1; }
};

TEST(TextReaderHostTest, LineEndsAtEveryChunkSize)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string edge(4095, 'e');  // puts the next byte at the reader's buffer edge
    const Case cases[] = {
        { "a\rb\rc", { "a\rb\rc" } },               // CR alone never ends a line
        { "a\r", { "a\r" } },                       // CR as the very last byte
        { "a\r\x1A" "b", { "a\r" } },               // CR, then Ctrl-Z
        { "\r\r\r\n", { "\r\r" } },
        { std::string("\0\n\0", 3), { std::string(1, '\0'), std::string(1, '\0') } },
        { "\xEF\xBB\xBF" "a\n", { "\xEF\xBB\xBF" "a" } },  // a byte-order mark is text
        { "\x1A", {} },
        { edge + "\r\nx", { edge, "x" } },          // CR LF across the edge
        { edge + "\r\x1A" "x", { edge + "\r" } },
        { edge + "\x95\x5C\n", { edge + "\x95\x5C" } },
    };
    for (const Case& c : cases) {
        for (int chunk : { 1, 2, 4096, 1 << 20 })
            EXPECT_EQ(c.lines, ReadAllLines(c.bytes, chunk)) << "chunk " << chunk << ": " << c.bytes.substr(0, 20);
    }
}

TEST(TextReaderHostTest, BoundedReadsOfLongLines)
{
    const std::string longLine(3 << 20, 'x');
    MemorySource source(longLine + "\r\nend", 1000);
    TextModeReader reader(source);
    char buffer[512];
    size_t total = 0;
    while (char* text = reader.ReadLine(buffer, sizeof buffer)) {
        const size_t n = std::strlen(text);
        ASSERT_LT(n, sizeof buffer);
        total += n;
        if (text[n - 1] == '\n')
            break;
    }
    EXPECT_EQ(longLine.size() + 1, total);
    ASSERT_NE(nullptr, reader.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ("end", buffer);
    EXPECT_EQ(nullptr, reader.ReadLine(buffer, sizeof buffer));

    // A buffer too small for any text reads nothing and leaves the stream alone.
    MemorySource tiny("ab\n");
    TextModeReader tinyReader(tiny);
    EXPECT_EQ(nullptr, tinyReader.ReadLine(buffer, 0));
    std::string line;
    ASSERT_TRUE(tinyReader.ReadLine(line));
    EXPECT_EQ("ab", line);
}

TEST(TextReaderHostTest, SourceFailuresPassThroughOrEndTheText)
{
    FailingSource failing("line one\nline");
    TextModeReader reader(failing);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ("line one", line);
    EXPECT_THROW(reader.ReadLine(line), std::runtime_error);

    NegativeSource negative;
    TextModeReader negativeReader(negative);
    EXPECT_FALSE(negativeReader.ReadLine(line));
    EXPECT_FALSE(negativeReader.ReadLine(line));
}

}  // namespace
