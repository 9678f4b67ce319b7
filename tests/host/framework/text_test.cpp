// Whole-character text handling under Shift-JIS (932) and 1252 with
// hostile bytes: trail bytes that look like backslashes or letters, lead
// bytes at the very end, NUL bytes, and exact-size buffers so that
// AddressSanitizer sees any read past the end.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "code_page.h"
#include "cstring.h"
#include "mbcs_text.h"

namespace {

// A copy of `bytes` in a heap block of exactly their size, no terminator.
std::unique_ptr<char[]> ExactCopy(const std::string& bytes)
{
    std::unique_ptr<char[]> copy(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

TEST(MbcsTextTest, FindsCharactersByWholeCharacters)
{
    struct Case {
        unsigned codePage;
        std::string text;
        char c;
        int start;
        int first;
        int last;
    };
    const Case cases[] = {
        { 932, "\x95\x5C" "a\\b", '\\', 0, 3, 3 },   // 表a\b: 0x5C of 表 is no backslash
        { 1252, "\x95\x5C" "a\\b", '\\', 0, 1, 3 },
        { 932, "\x81\\\x81\\", '\\', 0, -1, -1 },    // two double-byte characters
        { 1252, "\x81\\\x81\\", '\\', 0, 1, 3 },
        { 932, "\x81\x81\\", '\\', 0, 2, 2 },        // a lead byte as a trail byte
        { 932, "a\\\x95", '\x95', 0, 2, 2 },         // a lead byte as the last byte stands alone
        { 932, "a\\\x95", '\\', 0, 1, 1 },
        { 932, std::string("\x81\0\\", 3), '\\', 0, 2, 2 },  // a lead byte before NUL stands alone
        { 932, "\x95\x5C\\", '\\', 1, 2, 2 },        // a start inside a character finds no trail byte
        { 1252, "\x95\x5C\\", '\\', 1, 1, 2 },
        { 932, "ab", 'b', 5, -1, 1 },                // a start past the end
        { 932, "ab", 'a', -3, 0, 0 },                // a negative start counts from 0
        { 932, "", 'a', 0, -1, -1 },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        const auto text = ExactCopy(c.text);
        const int length = static_cast<int>(c.text.size());
        EXPECT_EQ(c.first, FindCharMb(text.get(), length, c.c, c.start)) << c.codePage << " " << c.text;
        EXPECT_EQ(c.last, FindLastCharMb(text.get(), length, c.c)) << c.codePage << " " << c.text;
    }
}

TEST(MbcsTextTest, FindsTextOnCharacterBoundariesOnly)
{
    struct Case {
        unsigned codePage;
        std::string text;
        const char* sub;
        int start;
        int found;
    };
    const Case cases[] = {
        { 932, "\x95\x5Cx", "\\x", 0, -1 },  // 表x holds no backslash
        { 1252, "\x95\x5Cx", "\\x", 0, 1 },
        { 932, "\x82" "a" "a", "a", 0, 2 },   // the 'a' of the double-byte character does not count
        { 932, "abc", "abcd", 0, -1 },         // longer than the text
        { 932, "abc", "", 1, 1 },
        { 932, "abc", "", 3, 3 },
        { 932, "abc", "", 9, -1 },             // an empty text searched from past the end
        { 932, "ab\x95", "", 9, -1 },
        { 932, "", "", 0, 0 },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        const auto text = ExactCopy(c.text);
        EXPECT_EQ(c.found, FindTextMb(text.get(), static_cast<int>(c.text.size()), c.sub, c.start))
            << c.codePage << " '" << c.text << "' '" << c.sub << "' from " << c.start;
    }
}

TEST(MbcsTextTest, UpperCaseAndPrefixesLeaveDoubleByteCharactersAlone)
{
    struct Case {
        unsigned codePage;
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        { 932, "a\x82" "ab", "A\x82" "aB" },   // 0x61 after a lead byte is a trail byte
        { 1252, "a\x82" "ab", "A\x82" "AB" },
        { 932, "z\x82", "Z\x82" },             // a lead byte at the very end
        { 932, std::string("\x82\0a", 3), std::string("\x82\0A", 3) },
        { 932, "\xE0`{@", "\xE0`{@" },          // neighbours of a and z stay
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        auto text = ExactCopy(c.text);
        MakeUpperMb(text.get(), static_cast<int>(c.text.size()));
        EXPECT_EQ(c.upper, std::string(text.get(), c.text.size())) << c.codePage << " " << c.text;
    }

    CodePageScope scope(932);
    EXPECT_TRUE(StartsWithNoCaseMb("c:\\\x95\x5C" "a", "C:\\\x95\x5C" "A"));
    EXPECT_FALSE(StartsWithNoCaseMb("\x95\x7C", "\x95\x5C"));  // 表 is not 方 by case
    EXPECT_FALSE(StartsWithNoCaseMb("\x82" "a", "\x82"));      // a prefix ending inside a character
    EXPECT_FALSE(StartsWithNoCaseMb("ab", "abc"));
    EXPECT_FALSE(StartsWithNoCaseMb("\x82", "\x82" "A"));     // a lead byte as the last byte of the text
    EXPECT_TRUE(StartsWithNoCaseMb("", ""));
}

TEST(CStringTest, PiecesClampOutOfRangeCounts)
{
    const CString text("abc");
    EXPECT_EQ("", text.Left(-1).str());
    EXPECT_EQ("abc", text.Left(INT_MAX).str());
    EXPECT_EQ("abc", text.Mid(-7).str());
    EXPECT_EQ("", text.Mid(INT_MAX).str());
    EXPECT_EQ("bc", text.Mid(1, INT_MAX).str());
    EXPECT_EQ("", text.Mid(1, INT_MIN).str());
    EXPECT_EQ("", text.Right(-1).str());
    EXPECT_EQ("abc", text.Right(INT_MAX).str());
    EXPECT_EQ(-1, text.Find("", INT_MAX));
}

TEST(CStringTest, TrimsTextsOfOnlyWhiteSpaceAndKeepsNulBytes)
{
    CString blank(" \t\r\n\v\f");
    blank.TrimRight();
    EXPECT_TRUE(blank.IsEmpty());
    CString left(" \t\r\n\v\f");
    left.TrimLeft();
    EXPECT_TRUE(left.IsEmpty());

    CString withNul(" a\0b ", 5);
    withNul.TrimLeft();
    withNul.TrimRight();
    EXPECT_EQ(std::string("a\0b", 3), withNul.str());
}

TEST(CStringTest, BufferAccessAndFormatOfLongTexts)
{
    CString text;
    char* buffer = text.GetBuffer(1 << 20);
    std::fill(buffer, buffer + (1 << 20), 'x');
    buffer[1 << 20] = '\0';  // room for the terminator is part of the contract
    text.ReleaseBuffer();
    EXPECT_EQ(1 << 20, text.GetLength());
    text.GetBuffer(4)[2] = '\0';
    text.ReleaseBuffer();
    EXPECT_EQ("xx", text.str());
    text.GetBuffer(1);
    text.ReleaseBuffer(INT_MAX);  // a length past the text cuts nothing
    EXPECT_EQ("xx", text.str());

    const std::string big(3 << 20, '\x95');
    CString formatted;
    formatted.Format("%s|%d", big.c_str(), INT_MIN);
    EXPECT_EQ(big + "|-2147483648", formatted.str());
}

}  // namespace
