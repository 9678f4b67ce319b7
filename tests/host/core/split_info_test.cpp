// The split-information format with hostile bytes: NUL bytes, Ctrl-Z,
// CR-only line ends, lines at and past the 1,023-byte buffer, lead bytes at
// the very end (lines 1 and 2 hold the code page's bytes), names that would
// leave the folder they are put in, and the exact-name line.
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

    // The paths are UTF-8: a name of multibyte characters is taken whole,
    // and a backslash after a lead byte without its continuation bytes is
    // a folder separator. Neither depends on the code page.
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        EXPECT_EQ("\xE8\xA1\xA8\n\xF0\x9F\x98\x80.002\n3\n",
                  FormatSplitInfo("C:\\\xE8\xA1\xA8", "A:\\\xE8\xA1\xA8\\\xF0\x9F\x98\x80", 2, 3));
        EXPECT_EQ("x\nD.002\n3\n", FormatSplitInfo("C:\\\xC3\\x", "A:\\\xE8\xA1\\D", 2, 3));
    }
}

TEST(SplitInfoHostTest, OnlyBareNamesAreAccepted)
{
    // Names are UTF-8, whatever the code page: every case gives the one
    // answer under 932 and 1252.
    struct Case {
        const char* name;
        bool bare;
    };
    const Case cases[] = {
        { "REPORT.DOC", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "..\\..\\x", false },
        { "C:\\x", false },
        { "C:x", false },
        { "\\\\host\\share\\x", false },
        { "name:stream", false },
        { "a/b", false },
        { "/", false },
        { "x\\", false },
        { "\xE8\xA1\xA8", true },                  // 表
        { "\xF0\x9F\x98\x80.DAT", true },          // 😀.DAT
        { "\xE3\x83\x9D\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC.DAT", true },  // ポスター.DAT
        { "\xE8\xA1\xA8\\", false },
        { "a\xC3", true },                          // a lead byte as the last byte
        // A separator after a lead byte without its continuation bytes is one.
        { "\xC3:", false },
        { "\xC3/x", false },
        { "\xE8\xA1\\x", false },
        { "\xF0\x9F\x98|", false },
        // The Shift-JIS bytes of 表 (95 5C), ポ (83 7C) and － (81 7C) hold a
        // backslash or "|" byte.
        { "\x95\x5C", false },
        { "\x83\x7C\x83\x58\x83\x5E\x81\x5B.DAT", false },
        { "\x81\x7C", false },
        { "...", false },                             // trailing points and blanks are dropped
        { ".. ", false },
        { "x.", false },
        { "\xE8\xA1\xA8.", false },
        { "CON", false },                             // devices, with any extension
        { "nul.txt", false },
        { "Com1", false },
        { "LPT9.DOC", false },
        { "COM10", true },
        { "CONSOLE", true },
        { "a*b", false },
        { "a\tb", false },
        { "a|b", false },
    };
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Case& c : cases)
            EXPECT_EQ(c.bare, IsBareFileName(c.name)) << codePage << " " << c.name;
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


// Line 6: the exact name of a file whose pieces carry a stand-in. Taken
// only right after well-formed lines 4 and 5 and as the last line; a set
// with anything else there cannot be trusted.
TEST(SplitInfoHostTest, ExactNameLine)
{
    const std::string five = "REPORT.DOC\nREPORT.DOC.002\n2932692\nCRC32C 0123ABCD\nCRC32C FEDC0001 3000000\n";
    const std::string three = five.substr(0, five.find("CRC32C"));
    const std::string exact = "\xC3\x87" "af\xC3\xA9\xE5\x86\x99\xE7\x9C\x9F.DAT";  // Çafé写真.DAT
    // The longest name that fits line 6's buffer, with its tag and LF.
    const std::string longest(1016, 'L');
    struct Case {
        const char* what;
        std::string bytes;
        SplitInfo::Proof proof;
        std::string exactName;  // when Present
    };
    const Case cases[] = {
        { "as written", five + "UTF-8 " + exact + "\n", SplitInfo::Proof::Present, exact },
        { "no final LF", five + "UTF-8 " + exact, SplitInfo::Proof::Present, exact },
        { "re-saved with CR LF", five + "UTF-8 " + exact + "\r\n", SplitInfo::Proof::Present, exact },
        { "the longest line", five + "UTF-8 " + longest + "\n", SplitInfo::Proof::Present, longest },
        { "a line past the buffer", five + "UTF-8 " + longest + "L\n", SplitInfo::Proof::Damaged, "" },
        { "a bare tag", five + "UTF-8 \n", SplitInfo::Proof::Damaged, "" },
        { "a tag without its blank", five + "UTF-8\n", SplitInfo::Proof::Damaged, "" },
        { "a tag in lower case", five + "utf-8 " + exact + "\n", SplitInfo::Proof::Damaged, "" },
        { "an empty line 6", five + "\n", SplitInfo::Proof::Damaged, "" },
        { "a line after line 6", five + "UTF-8 " + exact + "\nX\n", SplitInfo::Proof::Damaged, "" },
        { "an empty line after line 6", five + "UTF-8 " + exact + "\n\n", SplitInfo::Proof::Damaged, "" },
        { "line 6 twice", five + "UTF-8 " + exact + "\nUTF-8 " + exact + "\n", SplitInfo::Proof::Damaged, "" },
        { "line 6 without lines 4 and 5", three + "UTF-8 " + exact + "\n", SplitInfo::Proof::Damaged, "" },
        { "line 6 in place of line 5", three + "CRC32C 0123ABCD\nUTF-8 " + exact + "\n", SplitInfo::Proof::Damaged, "" },
        { "line 6 before line 4",
          three + "UTF-8 " + exact + "\nCRC32C 0123ABCD\nCRC32C FEDC0001 3000000\n", SplitInfo::Proof::Damaged, "" },
    };
    for (const Case& c : cases) {
        for (int chunk : { 1, 1 << 20 }) {
            MemorySource source(c.bytes, chunk);
            TextModeReader reader(source);
            const SplitInfo info = ParseSplitInfo(reader);
            EXPECT_EQ("REPORT.DOC", info.nameLine) << c.what;
            EXPECT_EQ(2932692, info.bytesSoFar) << c.what;
            EXPECT_EQ(c.proof, info.proof) << c.what;
            EXPECT_EQ(c.exactName, info.exactName) << c.what;
            if (c.proof == SplitInfo::Proof::Present) {
                EXPECT_EQ(0x0123ABCDu, info.checksums.soFar) << c.what;
                EXPECT_EQ(0xFEDC0001u, info.checksums.whole) << c.what;
                EXPECT_EQ(3000000, info.checksums.wholeLength) << c.what;
            }
        }
    }
}

// What a division writes with an exact name reads back as written: the
// name of a stand-in in lines 1 and 2, the exact name from line 6.
TEST(SplitInfoHostTest, ExactNameRoundTrip)
{
    SplitChecksums sums;
    sums.soFar = 0xA5A5A5A5u;
    sums.whole = 0x0000FFFFu;
    sums.wholeLength = 2000000;
    const std::string standIn = "_af_~1F2E3D4C.DAT";
    const std::string exact = "\xC3\x87" "af\xC3\xA9\xE5\x86\x99\xE7\x9C\x9F.DAT";  // Çafé写真.DAT
    // The longest a system name can make: 255 UTF-16 units of 3 UTF-8 bytes.
    std::string longest;
    for (int i = 0; i < 255; ++i)
        longest += "\xE8\xA1\xA8";
    for (const std::string& name : { exact, longest, std::string("\xF0\x9F\x98\x80") }) {
        const std::string file =
            FormatSplitInfo(("C:\\WORK\\" + standIn).c_str(), ("A:\\" + standIn).c_str(), 1, 1457664, sums, name);
        EXPECT_EQ(FormatSplitInfo(("C:\\WORK\\" + standIn).c_str(), ("A:\\" + standIn).c_str(), 1, 1457664, sums) +
                      "UTF-8 " + name + "\n",
                  file);
        for (int chunk : { 3, 1 << 20 }) {
            MemorySource source(file, chunk);
            TextModeReader reader(source);
            const SplitInfo info = ParseSplitInfo(reader);
            EXPECT_EQ(standIn, info.nameLine);
            EXPECT_EQ(standIn + ".001", info.pieceLine);
            EXPECT_EQ(1457664, info.bytesSoFar);
            EXPECT_EQ(SplitInfo::Proof::Present, info.proof) << name.size() << " bytes";
            EXPECT_EQ(name, info.exactName);
            EXPECT_EQ(sums.soFar, info.checksums.soFar);
            EXPECT_EQ(sums.whole, info.checksums.whole);
            EXPECT_EQ(sums.wholeLength, info.checksums.wholeLength);
        }
    }
}

}  // namespace
