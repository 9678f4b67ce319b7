// Whole-character text handling of the programs' own text, UTF-8, with
// hostile bytes: stray continuation bytes, lead bytes whose sequence is cut
// short (before ASCII, before NUL, at the very end), bytes that are never
// lead bytes, and exact-size buffers so that AddressSanitizer sees any read
// past the end. The text does not depend on the ANSI code page: every case
// runs under 932 and 1252 and must give the one answer.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "code_page.h"
#include "cstring.h"
#include "mbcs_text.h"

namespace {

const unsigned kCodePages[] = { 932, 1252 };

// A copy of `bytes` in a heap block of exactly their size, no terminator.
std::unique_ptr<char[]> ExactCopy(const std::string& bytes)
{
    std::unique_ptr<char[]> copy(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

// 表 E8 A1 A8, é C3 A9, 😀 F0 9F 98 80.
TEST(MbcsTextTest, CharacterLengths)
{
    struct Case {
        std::string text;
        int at;
        int bytes;
    };
    const Case cases[] = {
        { "a", 0, 1 },
        { "\xC3\xA9", 0, 2 },
        { "\xC3\xA9", 1, 1 },                 // a continuation byte on its own
        { "\xE8\xA1\xA8", 0, 3 },
        { "\xF0\x9F\x98\x80", 0, 4 },
        // The edges of the lead-byte ranges: C0, C1 and F5-FF lead nothing.
        { "\xC1\xBF", 0, 1 },
        { "\xC2\x80", 0, 2 },
        { "\xDF\xBF", 0, 2 },
        { "\xE0\xA0\x80", 0, 3 },
        { "\xEF\xBF\xBF", 0, 3 },
        { "\xF0\x90\x80\x80", 0, 4 },
        { "\xF4\x8F\xBF\xBF", 0, 4 },
        { "\xF5\x80\x80\x80", 0, 1 },
        { "\xFF\x80", 0, 1 },
        { "\x80", 0, 1 },
        // Cut short: at the very end, before ASCII, before NUL, before another lead byte.
        { "\xC3", 0, 1 },
        { "\xE8\xA1", 0, 1 },
        { "\xF0\x9F\x98", 0, 1 },
        { "\xC3\\", 0, 1 },
        { "\xE8\xA1\\", 0, 1 },
        { "\xF0\x9F\x98\\", 0, 1 },
        { std::string("\xC3\0", 2), 0, 1 },
        { std::string("\xE8\0\xA8", 3), 0, 1 },
        { "\xC3\xC3\xA9", 0, 1 },
        { "\xC3\xC3\xA9", 1, 2 },
        { "\xF0\x9F\xC3\xA9", 0, 1 },
        { "x\xF0\x9F\x98\x80", 1, 4 },         // a whole character at the very end
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            const auto text = ExactCopy(c.text);
            EXPECT_EQ(c.bytes, CharBytesMb(text.get(), static_cast<int>(c.text.size()), c.at))
                << codePage << " " << c.text << " at " << c.at;
        }
    }
}

TEST(MbcsTextTest, FindsCharactersByWholeCharacters)
{
    struct Case {
        std::string text;
        char c;
        int start;
        int first;
        int last;
    };
    const Case cases[] = {
        { "\xE8\xA1\xA8" "a\\b", '\\', 0, 4, 4 },       // 表a\b
        // A lead byte without its continuation bytes stands alone: the
        // backslash after it is found.
        { "\xC3\\x", '\\', 0, 1, 1 },
        { "\xE8\xA1\\\xE8\xA1\\", '\\', 0, 2, 5 },
        { "\xF0\x9F\x98\\", '\\', 0, 3, 3 },
        // A byte of a multibyte character is never taken for a character.
        { "\xE8\xA1\xA8", '\xA1', 0, -1, -1 },
        { "\xF0\x9F\x98\x80", '\x98', 0, -1, -1 },
        { "\xC3\xA9\xA9", '\xA9', 0, 2, 2 },            // é and a stray continuation byte
        { "\xC3\xC3\xA9\\", '\xC3', 0, 0, 1 },          // a lead byte before a lead byte
        { "a\\\xC3", '\xC3', 0, 2, 2 },                 // a lead byte as the last byte stands alone
        { "a\\\xC3", '\\', 0, 1, 1 },
        { std::string("\xC3\0\\", 3), '\\', 0, 2, 2 },  // a lead byte before NUL stands alone
        { std::string("\xC3\0\\", 3), '\0', 0, 1, 1 },
        { "\xE8\xA1\xA8\xA1", '\xA1', 1, 3, 3 },        // a start inside a character finds no byte of it
        // The Shift-JIS bytes of 表 (95 5C) are a stray byte and a backslash.
        { "\x95\x5C" "a\\b", '\\', 0, 1, 3 },
        { "ab", 'b', 5, -1, 1 },                        // a start past the end
        { "ab", 'a', -3, 0, 0 },                        // a negative start counts from 0
        { "", 'a', 0, -1, -1 },
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            const auto text = ExactCopy(c.text);
            const int length = static_cast<int>(c.text.size());
            EXPECT_EQ(c.first, FindCharMb(text.get(), length, c.c, c.start)) << codePage << " " << c.text;
            EXPECT_EQ(c.last, FindLastCharMb(text.get(), length, c.c)) << codePage << " " << c.text;
        }
    }
}

TEST(MbcsTextTest, LastCharacterIsSingleByteOnly)
{
    struct Case {
        std::string text;
        char last;
    };
    const Case cases[] = {
        { "a\\", '\\' },
        { "a\\\xE8\xA1\xA8", '\0' },      // ends in 表
        { "a\\\xF0\x9F\x98\x80", '\0' },
        { "a\\\xC3", '\xC3' },            // a lead byte at the very end stands alone
        { "\xE8\xA1", '\xA1' },           // a cut-short sequence: its last byte stands alone
        { "\xE8\xA1\\", '\\' },
        { "\xC3\xA9\xA9", '\xA9' },
        { "", '\0' },
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            const auto text = ExactCopy(c.text);
            EXPECT_EQ(c.last, LastCharMb(text.get(), static_cast<int>(c.text.size()))) << codePage << " " << c.text;
        }
    }
}

TEST(MbcsTextTest, FindsTextOnCharacterBoundariesOnly)
{
    struct Case {
        std::string text;
        const char* sub;
        int start;
        int found;
    };
    const Case cases[] = {
        { "\xC3\\x", "\\x", 0, 1 },                        // after a lone lead byte
        { "\xE8\xA1\xA8x", "\xA8x", 0, -1 },               // the tail of 表 is no match
        { "\xE8\xA1\xA8\xA8x", "\xA8x", 0, 3 },            // a stray continuation byte is
        { "\xC3\xA9\xC3\xA9", "\xA9\xC3", 0, -1 },
        { "\xF0\x9F\x98\x80" "a", "a", 0, 4 },
        { "x\xE8\xA1", "\xA1", 0, 2 },                     // a cut-short sequence at the very end
        { "x\xE8\xA1\xA8", "\xA1", 0, -1 },
        { "\xE8\xA1\xA8\\", "\\", 1, 3 },                  // a start inside a character
        { "\x95\x5Cx", "\\x", 0, 1 },                      // Shift-JIS 表x: a stray byte and "\x"
        { "abc", "abcd", 0, -1 },                          // longer than the text
        { "abc", "", 1, 1 },
        { "abc", "", 3, 3 },
        { "abc", "", 9, -1 },                              // an empty text searched from past the end
        { "ab\xC3", "", 9, -1 },
        { "", "", 0, 0 },
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            const auto text = ExactCopy(c.text);
            EXPECT_EQ(c.found, FindTextMb(text.get(), static_cast<int>(c.text.size()), c.sub, c.start))
                << codePage << " '" << c.text << "' '" << c.sub << "' from " << c.start;
        }
    }
}

TEST(MbcsTextTest, UpperCaseAndPrefixesLeaveMultibyteCharactersAlone)
{
    struct Case {
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        { "a\xC3\xA9" "b\xF0\x9F\x98\x80" "c", "A\xC3\xA9" "B\xF0\x9F\x98\x80" "C" },  // aébc😀c
        // A letter after a cut-short sequence is a letter of its own.
        { "\xE8\xA1z", "\xE8\xA1Z" },
        { "\xF0\x9F\x98z", "\xF0\x9F\x98Z" },
        { "\xE9" "abc", "\xE9" "ABC" },                 // é in 1252 is a UTF-8 lead byte here
        { "z\xC3", "Z\xC3" },                           // a lead byte at the very end
        { std::string("\xC3\0a", 3), std::string("\xC3\0A", 3) },
        // Shift-JIS 0x82 0x61: a stray byte and a letter.
        { "a\x82" "ab", "A\x82" "AB" },
        { "\xE0`{@", "\xE0`{@" },                       // neighbours of a and z stay
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            auto text = ExactCopy(c.text);
            MakeUpperMb(text.get(), static_cast<int>(c.text.size()));
            EXPECT_EQ(c.upper, std::string(text.get(), c.text.size())) << codePage << " " << c.text;
        }

        EXPECT_TRUE(StartsWithNoCaseMb("c:\\\xE8\xA1\xA8" "a", "C:\\\xE8\xA1\xA8" "A"));
        EXPECT_FALSE(StartsWithNoCaseMb("\xC3\xA9", "\xC3\x89"));        // é is not É: only ASCII letters fold
        EXPECT_FALSE(StartsWithNoCaseMb("\xC3\xA9" "a", "\xC3"));        // a prefix ending inside a character
        EXPECT_FALSE(StartsWithNoCaseMb("\xE8\xA1\xA8", "\xE8\xA1"));
        EXPECT_TRUE(StartsWithNoCaseMb("\xC3" "a", "\xC3" "A"));         // the letter after a lone lead byte folds
        EXPECT_TRUE(StartsWithNoCaseMb("\xE8\xA1" "b", "\xE8\xA1" "B"));
        EXPECT_FALSE(StartsWithNoCaseMb("ab", "abc"));
        EXPECT_FALSE(StartsWithNoCaseMb("\xC3", "\xC3" "A"));           // a lead byte as the last byte of the text
        EXPECT_FALSE(StartsWithNoCaseMb("\xC3", "\xC3\xA9"));
        EXPECT_TRUE(StartsWithNoCaseMb("", ""));
    }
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
