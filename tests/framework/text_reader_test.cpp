// Text-mode reading of real files through CStdioFile.
#include <gtest/gtest.h>

#include "stdio_file.h"
#include "temp_folder.h"

namespace {

// Calls ReadString(CString) until it returns false; each line arrives without its line end.
std::vector<std::string> ReadAllLines(const std::string& path)
{
    CStdioFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.str());
    return lines;
}

TEST(TextReaderTest, LineEndsAndTheEndOfTheFile)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only CR LF or a lone LF ends a line: "a\r\r\nb" keeps the first CR in "a\r". Ctrl-Z ends the
    // file, and an embedded NUL stays inside the line, which is 3 bytes long.
    const Case cases[] = {
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb\n", { "a", "b" } },
        { "a\r\nb", { "a", "b" } },        // no line end at the end
        { "a\rb\n", { "a\rb" } },          // a lone CR stays
        { "a\r\r\nb", { "a\r", "b" } },    // CR before CR LF
        { "a\n\x1A" "b\n", { "a" } },      // Ctrl-Z ends the file
        { "", {} },
        { "\n\n", { "", "" } },
        { std::string("a\0b\n", 4), { std::string("a\0b", 3) } },
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder / "t.txt", c.bytes);
        EXPECT_EQ(c.lines, ReadAllLines(folder / "t.txt")) << c.bytes;
    }
}

TEST(TextReaderTest, LongLinesAndCrLfAcrossBufferEdges)
{
    TempFolder folder;
    // 5000 lines of 6 bytes each, 30000 in all, come before a 3 MiB line, so lines and CR LF pairs
    // fall at many offsets.
    std::string longLine(3 * 1024 * 1024, 'x');
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "line\r\n";
    bytes += longLine + "\r\nend";
    WriteBytes(folder / "t.txt", bytes);
    const auto lines = ReadAllLines(folder / "t.txt");
    // 5000 short lines, the long line and "end" with no line end make 5002.
    ASSERT_EQ(5002u, lines.size());
    EXPECT_EQ("line", lines[4999]);
    EXPECT_EQ(longLine, lines[5000]);
    EXPECT_EQ("end", lines[5001]);
}

TEST(TextReaderTest, BoundedReadsKeepTheLineEndWhenItFits)
{
    TempFolder folder;
    WriteBytes(folder / "t.txt", "abcdef\r\nxy\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open((folder / "t.txt").c_str(), CFile::modeRead | CFile::typeText));
    char buffer[8];
    // Size 5 leaves room for 4 bytes and the terminating NUL.
    ASSERT_NE(nullptr, file.ReadString(buffer, 5));
    EXPECT_STREQ("abcd", buffer);  // at most size - 1 bytes
    ASSERT_NE(nullptr, file.ReadString(buffer, 8));
    // The CR LF arrives as a single LF.
    EXPECT_STREQ("ef\n", buffer);  // the rest of the line, with its LF
    ASSERT_NE(nullptr, file.ReadString(buffer, 8));
    EXPECT_STREQ("xy\n", buffer);
    // Past the last line, ReadString returns null.
    EXPECT_EQ(nullptr, file.ReadString(buffer, 8));
}

}  // namespace
