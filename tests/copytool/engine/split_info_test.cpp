// The split-information file: its exact bytes as written, and what the
// reader makes of the files a user or another program may leave.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dialog_driver.h"
#include "split_info_file.h"
#include "split_info_format.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

class SplitInfoTest : public ::testing::Test {
protected:

    TempFolder folder;
};

TEST_F(SplitInfoTest, WritesExactlyThreeLfEndedLines)
{
    struct Case {
        const char* dest;
        const char* source;
        int nextPiece;
        long long bytes;
        const char* expected;
    };
    const Case cases[] = {
        { "REPORT.DOC", "C:\\WORK\\REPORT.DOC", 1, 1457664, "REPORT.DOC\nREPORT.DOC.001\n1457664\n" },
        { "REPORT.DOC", "C:\\WORK\\REPORT.DOC", 42, 3, "REPORT.DOC\nREPORT.DOC.042\n3\n" },
        { "README", "D:\\README", 1000, 0, "README\nREADME.1000\n0\n" },
        // Past 4 GiB the count is printed whole, not wrapped.
        { "DVD.ISO", "C:\\IMG\\DVD.ISO", 2, 4700000000LL, "DVD.ISO\nDVD.ISO.002\n4700000000\n" },
        // Line 1 names the source, line 2 the destination.
        { "NEW.TXT", "C:\\OLD.TXT", 7, 12, "OLD.TXT\nNEW.TXT.007\n12\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string dest = folder / c.dest;
        EXPECT_TRUE(WriteSplitInfo(dest.c_str(), c.source, c.nextPiece, c.bytes));
        EXPECT_EQ(c.expected, ReadBytes(dest + ".$I$"));
        EXPECT_EQ(c.expected, FormatSplitInfo(c.source, dest.c_str(), c.nextPiece, c.bytes));
    }

    // An existing file of that name is replaced, not appended to.
    const std::string dest = folder / "REPORT.DOC";
    WriteSplitInfo(dest.c_str(), "C:\\REPORT.DOC", 2, 9);
    EXPECT_EQ("REPORT.DOC\nREPORT.DOC.002\n9\n", ReadBytes(dest + ".$I$"));
}

TEST_F(SplitInfoTest, WriteThatCannotCreateOrFinishTheFileGivesZeroAndLeavesNoFile)
{
    const std::string missing = folder / "NO\\REPORT.DOC";
    EXPECT_FALSE(WriteSplitInfo(missing.c_str(), "C:\\REPORT.DOC", 1, 100));
    EXPECT_FALSE(PathExists(missing + ".$I$"));

    // A disk that is full: the file can be created but not written.
    ASSERT_TRUE(CreateDisk("splitinfo_full", 8192));
    ASSERT_TRUE(InsertDisk('b', "splitinfo_full"));
    WriteBytes("B:\\FILL", std::string(8192, 'x'));
    ASSERT_EQ(8192u, ReadBytes("B:\\FILL").size());
    EXPECT_FALSE(WriteSplitInfo("B:\\REPORT.DOC", "C:\\REPORT.DOC", 1, 100));
    EXPECT_FALSE(PathExists("B:\\REPORT.DOC.$I$"));
    EXPECT_TRUE(EjectDisk('b'));
}

TEST_F(SplitInfoTest, ReadsEveryFileIntoDefinedValues)
{
    const std::string longName(1500, 'N');
    struct Case {
        const char* what;
        std::string bytes;
        std::string name, piece;
        long long result;
    };
    const Case cases[] = {
        { "as written", "REPORT.DOC\nREPORT.DOC.001\n1457664\n", "REPORT.DOC", "REPORT.DOC.001", 1457664 },
        { "CR LF line ends", "REPORT.DOC\r\nREPORT.DOC.001\r\n1457664\r\n", "REPORT.DOC", "REPORT.DOC.001", 1457664 },
        { "no final LF", "A\nA.002\n77", "A", "A.002", 77 },
        { "64-bit count", "DVD.ISO\nDVD.ISO.002\n4700000000\n", "DVD.ISO", "DVD.ISO.002", 4700000000LL },
        { "blanks, sign, trailing text", "A\nA.001\n \t-12abc\n", "A", "A.001", -12 },
        { "plus sign", "A\nA.001\n+7\n", "A", "A.001", 7 },
        { "no digits", "A\nA.001\nabc\n", "A", "A.001", 0 },
        { "too large", "A\nA.001\n99999999999999999999999\n", "A", "A.001", LLONG_MAX },
        { "too small", "A\nA.001\n-99999999999999999999999\n", "A", "A.001", LLONG_MIN },
        { "line 3 cut at 31 bytes", "A\nA.001\n" + std::string(30, '0') + "12\n", "A", "A.001", 1 },
        { "two lines only", "A\nA.001\n", "A", "A.001", 0 },
        { "one line only", "A\n", "A", "", 0 },
        { "empty file", "", "", "", 0 },
        // A line longer than the buffer goes on as the next line.
        { "1,500-byte name", longName + "\nX.001\n5\n", longName.substr(0, 1023), longName.substr(1023), 0 },
    };
    const std::string path = folder / "INFO.$I$";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        char name[1024], piece[1024];
        std::fill(name, name + sizeof name, '#');
        std::fill(piece, piece + sizeof piece, '#');
        EXPECT_EQ(c.result, ReadSplitInfo(path.c_str(), name, piece));
        EXPECT_EQ(c.name, std::string(name));
        EXPECT_EQ(c.piece, std::string(piece));
    }
}

TEST_F(SplitInfoTest, UnreadableFileGivesMinusOneAndEmptyLines)
{
    char name[1024] = "stale", piece[1024] = "stale";
    const std::string missing = folder / "NONE.$I$";
    EXPECT_EQ(-1, ReadSplitInfo(missing.c_str(), name, piece));
    EXPECT_STREQ("", name);
    EXPECT_STREQ("", piece);

    // Held open without sharing by another program.
    const std::string held = folder / "HELD.$I$";
    WriteBytes(held, "A\nA.001\n5\n");
    const HANDLE handle = CreateFileW(Wide(held).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, handle);
    strcpy(name, "stale");
    strcpy(piece, "stale");
    EXPECT_EQ(-1, ReadSplitInfo(held.c_str(), name, piece));
    EXPECT_STREQ("", name);
    EXPECT_STREQ("", piece);
    CloseHandle(handle);
}

TEST(SplitInfoNameTest, OnlyBareFileNamesPass)
{
    struct Case {
        const char* name;
        bool bare;
    };
    const Case cases[] = {
        { "REPORT.DOC.001", true },
        // Names are UTF-8, in which no byte of 表 (95 5C in code page 932)
        // or ポ (83 7C) is a backslash or "|".
        { "表.001", true },
        { "ポスター.DAT.001", true },
        { "Çafé한😀.DAT", true },
        // The code page's bytes of 表 are no UTF-8: their 5C is a backslash.
        { "\x95\x5C.001", false },
        { "..A", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "..\\..\\WINDOWS\\X", false },
        { "SUB\\X", false },
        { "SUB/X", false },
        { "C:X", false },
        { "\\X", false },
        { "A*.DOC", false },
        { "A?.DOC", false },
        { "A|B", false },
        { "A.", false },  // the system drops a trailing point or blank
        { "A ", false },
        { "...", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bare, IsBareFileName(c.name));
    }
}

}  // namespace
