// The split-information format with hostile bytes: NUL bytes, Ctrl-Z,
// CR-only line ends, lines at and past the 1,023-byte buffer, lead bytes at
// the very end, and names that would leave the folder they are put in.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "code_page.h"
#include "memory_source.h"
#include "split_info_format.h"

namespace {

TEST(SplitInfoHostTest, HostileFiles)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string name, piece;
        long long bytesSoFar;
    };
    const std::string n1023(1023, 'N'), n1024(1024, 'N');
    const Case cases[] = {
        { "NUL inside a name keeps the lines in step", std::string("A\0B\nA.001\n5\n", 12), "A", "A.001", 5 },
        { "NUL first in line 3", std::string("A\nA.001\n\0" "5\n", 10), "A", "A.001", 0 },
        { "Ctrl-Z ends the file", "A\nA.001\x1A" "5\n", "A", "A.001", 0 },
        { "CR-only line ends are one line", "A\rA.001\r5\r", "A\rA.001\r5\r", "", 0 },
        { "byte-order mark stays in the name", "\xEF\xBB\xBF" "A\nA.001\n5\n", "\xEF\xBB\xBF" "A", "A.001", 5 },
        { "lead byte as the last byte", "\x95\n\x95.001\n5\x95", "\x95", "\x95.001", 5 },
        { "name of 1,023 bytes leaves its LF as line 2", n1023 + "\nX.001\n5\n", n1023, "", 0 },
        { "name of 1,024 bytes", n1024 + "\nX.001\n5\n", n1023, "N", 0 },
        { "line 3 of 31 bytes", "A\nA.001\n" + std::string(30, '0') + "7\n", "A", "A.001", 7 },
        { "line 3 of 32 bytes is cut", "A\nA.001\n" + std::string(31, '0') + "7\n", "A", "A.001", 0 },
        { "count just past 2^63", "A\nA.001\n9223372036854775808\n", "A", "A.001", LLONG_MAX },
        { "count just past -2^63", "A\nA.001\n-9223372036854775809\n", "A", "A.001", LLONG_MIN },
        { "-2^63 exactly", "A\nA.001\n-9223372036854775808\n", "A", "A.001", LLONG_MIN },
        { "sign without digits", "A\nA.001\n-\n", "A", "A.001", 0 },
        { "two signs", "A\nA.001\n+-1\n", "A", "A.001", 0 },
        { "hexadecimal", "A\nA.001\n0x1F\n", "A", "A.001", 0 },
        { "megabyte lines", std::string(1 << 20, 'M') + "\n", std::string(1023, 'M'), std::string(1023, 'M'), 0 },
    };
    for (const Case& c : cases) {
        for (int chunk : { 1, 1 << 20 }) {
            MemorySource source(c.bytes, chunk);
            TextModeReader reader(source);
            const SplitInfo info = ParseSplitInfo(reader);
            EXPECT_EQ(c.name, info.nameLine) << c.what;
            EXPECT_EQ(c.piece, info.pieceLine) << c.what;
            EXPECT_EQ(c.bytesSoFar, info.bytesSoFar) << c.what;
        }
    }
}

TEST(SplitInfoHostTest, WritesExtremeValuesAndOddPaths)
{
    EXPECT_EQ("A\nB.-2147483648\n-9223372036854775808\n", FormatSplitInfo("A", "B", INT_MIN, LLONG_MIN));
    EXPECT_EQ("A\nB.2147483647\n9223372036854775807\n", FormatSplitInfo("A", "B", INT_MAX, LLONG_MAX));
    // Paths that end in a folder give an empty name; a missing path is empty.
    EXPECT_EQ("\n.001\n0\n", FormatSplitInfo("C:\\DIR\\", "C:\\", 1, 0));
    EXPECT_EQ("\n.001\n0\n", FormatSplitInfo(nullptr, nullptr, 1, 0));
    EXPECT_EQ("\n.001\n0\n", FormatSplitInfo("/", "D:", 1, 0));

    const std::string longName(1 << 20, 'L');
    EXPECT_EQ(longName + "\n" + longName + ".001\n1\n", FormatSplitInfo(("C:\\" + longName).c_str(), longName.c_str(), 1, 1));

    // Under 932 the 0x5C of 表 is no folder separator.
    CodePageScope scope(932);
    EXPECT_EQ("\x95\x5C\n\x95\x5C.002\n3\n", FormatSplitInfo("C:\\\x95\x5C", "A:\\D\\\x95\x5C", 2, 3));
}

TEST(SplitInfoHostTest, OnlyBareNamesAreAccepted)
{
    struct Case {
        unsigned codePage;
        const char* name;
        bool bare;
    };
    const Case cases[] = {
        { 932, "REPORT.DOC", true },
        { 932, "", false },
        { 932, ".", false },
        { 932, "..", false },
        { 932, "..\\..\\x", false },
        { 932, "C:\\x", false },
        { 932, "C:x", false },
        { 932, "\\\\host\\share\\x", false },
        { 932, "name:stream", false },
        { 932, "a/b", false },
        { 932, "/", false },
        { 932, "x\\", false },
        { 932, "\x95\x5C", true },           // 表: its 0x5C is no backslash
        { 1252, "\x95\x5C", false },
        { 932, "\x95\x5C\\", false },
        { 932, "a\x95", true },              // a lead byte as the last byte
        { 932, "\x81:", false },             // ":" is never a second byte
        { 932, "\x81/x", false },
        { 932, "...", false },                // trailing points and blanks are dropped
        { 932, ".. ", false },
        { 932, "x.", false },
        { 932, "CON", false },                // devices, with any extension
        { 932, "nul.txt", false },
        { 932, "Com1", false },
        { 932, "LPT9.DOC", false },
        { 932, "COM10", true },
        { 932, "CONSOLE", true },
        { 932, "a*b", false },
        { 932, "a\tb", false },
        // "|" as the second byte of ポ (83 7C) and － (81 7C) under 932.
        { 932, "\x83\x7C\x83\x58\x83\x5E\x81\x5B.DAT", true },
        { 932, "\x81\x7C", true },
        { 1252, "\x81\x7C", false },
        { 932, "a|b", false },
        { 932, "\x83\x7C|", false },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        EXPECT_EQ(c.bare, IsBareFileName(c.name)) << c.codePage << " " << c.name;
    }
    EXPECT_FALSE(IsBareFileName(nullptr));
}

// The checksum lines: written after the three lines, so a reader that stops
// after line 3 (as the program's readers always did, line 3 in its 32-byte
// buffer) reads the same set; read back exactly; and anything else after
// line 3 is a damaged set.
TEST(SplitInfoHostTest, ChecksumLines)
{
    SplitChecksums sums;
    sums.soFar = 0x0123ABCDu;
    sums.whole = 0xFEDC0001u;
    sums.wholeLength = 3000000;
    const std::string three = FormatSplitInfo("C:\\WORK\\REPORT.DOC", "A:\\REPORT.DOC", 2, 2932692);
    const std::string five = FormatSplitInfo("C:\\WORK\\REPORT.DOC", "A:\\REPORT.DOC", 2, 2932692, sums);
    EXPECT_EQ(three + "CRC32C 0123ABCD\nCRC32C FEDC0001 3000000\n", five);
    {
        MemorySource source(five, 7);
        TextModeReader reader(source);
        char line[1024];
        ASSERT_NE(nullptr, reader.ReadLine(line, 1024));
        EXPECT_STREQ("REPORT.DOC\n", line);
        ASSERT_NE(nullptr, reader.ReadLine(line, 1024));
        EXPECT_STREQ("REPORT.DOC.002\n", line);
        ASSERT_NE(nullptr, reader.ReadLine(line, 32));
        EXPECT_STREQ("2932692\n", line);
    }

    struct Case {
        const char* what;
        std::string tail;  // after the three lines
        SplitInfo::Proof proof;
        long long wholeLength = 3000000;  // when Present
    };
    const Case cases[] = {
        { "none: an older set", "", SplitInfo::Proof::None },
        { "as written", "CRC32C 0123ABCD\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Present },
        { "lower-case digits", "CRC32C 0123abcd\nCRC32C fedc0001 3000000\n", SplitInfo::Proof::Present },
        { "re-saved with CR LF", "CRC32C 0123ABCD\r\nCRC32C FEDC0001 3000000\r\n", SplitInfo::Proof::Present },
        { "no final LF", "CRC32C 0123ABCD\nCRC32C FEDC0001 3000000", SplitInfo::Proof::Present },
        { "an empty line 4", "\n", SplitInfo::Proof::Damaged },
        { "another tag", "CRC32 0123ABCD\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Damaged },
        { "seven digits", "CRC32C 0123ABC\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Damaged },
        { "nine digits", "CRC32C 0123ABCDE\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Damaged },
        { "not hex", "CRC32C 0123ABCG\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Damaged },
        { "line 5 missing", "CRC32C 0123ABCD\n", SplitInfo::Proof::Damaged },
        { "no length", "CRC32C 0123ABCD\nCRC32C FEDC0001\n", SplitInfo::Proof::Damaged },
        { "two blanks", "CRC32C 0123ABCD\nCRC32C FEDC0001  3000000\n", SplitInfo::Proof::Damaged },
        { "signed length", "CRC32C 0123ABCD\nCRC32C FEDC0001 +3000000\n", SplitInfo::Proof::Damaged },
        { "leading zero", "CRC32C 0123ABCD\nCRC32C FEDC0001 03000000\n", SplitInfo::Proof::Damaged },
        { "whole shorter than line 3", "CRC32C 0123ABCD\nCRC32C FEDC0001 2932691\n", SplitInfo::Proof::Damaged },
        // The source ended just as the disk reached its reserve: an empty last piece follows.
        { "whole as long as line 3", "CRC32C 0123ABCD\nCRC32C FEDC0001 2932692\n", SplitInfo::Proof::Present, 2932692 },
        { "a length past 63 bits", "CRC32C 0123ABCD\nCRC32C FEDC0001 99999999999999999999\n", SplitInfo::Proof::Damaged },
        { "a sixth line", "CRC32C 0123ABCD\nCRC32C FEDC0001 3000000\nX\n", SplitInfo::Proof::Damaged },
    };
    for (const Case& c : cases) {
        for (int chunk : { 1, 1 << 20 }) {
            MemorySource source(three + c.tail, chunk);
            TextModeReader reader(source);
            const SplitInfo info = ParseSplitInfo(reader);
            EXPECT_EQ("REPORT.DOC", info.nameLine) << c.what;
            EXPECT_EQ(2932692, info.bytesSoFar) << c.what;
            EXPECT_EQ(c.proof, info.proof) << c.what;
            if (c.proof == SplitInfo::Proof::Present) {
                EXPECT_EQ(sums.soFar, info.checksums.soFar) << c.what;
                EXPECT_EQ(sums.whole, info.checksums.whole) << c.what;
                EXPECT_EQ(c.wholeLength, info.checksums.wholeLength) << c.what;
            }
        }
    }
}

}  // namespace
