// CString and the whole-character searches. The programs' own text is
// UTF-8 under every ANSI code page: these run under 932 and 1252 and give
// the one answer under both.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "cstring.h"
#include "path_split.h"

namespace {

// 表 in UTF-8 is E8 A1 A8; é C3 A9; 😀 F0 9F 98 80.
const char kHyoFolder[] = "C:\\\xE8\xA1\xA8\\x";  // C:\表\x

TEST(CodePageTest, TheTestRunsUnderTheCodePageItWasStartedFor)
{
    const char* expected = std::getenv("EXPECTED_ACP");
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), GetACP());
}

TEST(CStringTest, FindsCharactersByWholeCharacters)
{
    const CString path(kHyoFolder);
    EXPECT_EQ(2, path.Find('\\'));
    EXPECT_EQ(6, path.ReverseFind('\\'));
    EXPECT_EQ(6, path.Find('\\', 3));
    EXPECT_EQ(-1, CString("\xE8\xA1\xA8").Find('\xA1'));  // never a byte inside a character
    // A lead byte without its continuation bytes stands alone: the
    // backslash after it is found.
    EXPECT_EQ(1, CString("\xC3\\x").Find('\\'));
    EXPECT_EQ(2, CString("\xE8\xA1\\").ReverseFind('\\'));
    // The Shift-JIS bytes of 表 (95 5C) are a stray byte and a backslash,
    // also under 932: the system's lead-byte table plays no part.
    EXPECT_EQ(1, CString("\x95\x5C").Find('\\'));
}

TEST(CStringTest, TextSearchStartsOnCharacterBoundaries)
{
    EXPECT_EQ(3, CString("\xE8\xA1\xA8$I$").Find("$I$"));
    EXPECT_EQ(1, CString("\xC3$I$").Find("$I$"));
    EXPECT_EQ(-1, CString("\xE8\xA1\xA8x").Find("\xA8x"));
    EXPECT_EQ(-1, CString("abc").Find("$I$"));
}

TEST(CStringTest, UpperCaseLeavesMultibyteCharactersAlone)
{
    CString text("/r\xC3\xA9\xF0\x9F\x98\x80o");  // /ré😀o
    text.MakeUpper();
    EXPECT_STREQ("/R\xC3\xA9\xF0\x9F\x98\x80O", text);
    // A letter after a cut-short sequence, or after the Shift-JIS lead
    // byte 0x82, is a letter of its own.
    CString cut("\xE8\xA1r\x82r");
    cut.MakeUpper();
    EXPECT_STREQ("\xE8\xA1R\x82R", cut);
}

TEST(CStringTest, TrimsTheSixWhiteSpaceCharacters)
{
    CString text(" \t\r\n\v\fa b \t\r\n\v\f");
    text.TrimRight();
    text.TrimLeft();
    EXPECT_STREQ("a b", text);
}

TEST(CStringTest, PiecesAndFormat)
{
    const CString text("ABCDEF");
    EXPECT_STREQ("AB", text.Left(2));
    EXPECT_STREQ("CDEF", text.Mid(2));
    EXPECT_STREQ("CD", text.Mid(2, 2));
    EXPECT_STREQ("EF", text.Right(2));
    EXPECT_STREQ("", text.Mid(10));
    EXPECT_STREQ("ABCDEF", text.Left(99));
    CString formatted;
    formatted.Format("%s.%03d", "A", 7);
    EXPECT_STREQ("A.007", formatted);
    formatted.Format("%s.%03d", "A", 1000);
    EXPECT_STREQ("A.1000", formatted);
}

TEST(PathSplitTest, SplitsByWholeCharacters)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        { "C:\\WORK\\REPORT.DOC", "C:", "\\WORK\\", "REPORT", ".DOC" },
        { "A:", "A:", "", "", "" },
        { "A:NAME", "A:", "", "NAME", "" },
        { "README", "", "", "README", "" },
        { "x/y.tar.gz", "", "x/", "y.tar", ".gz" },
        { "\\\\host\\share\\f.txt", "", "\\\\host\\share\\", "f", ".txt" },
    };
    for (const Case& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_STREQ(c.drive, parts.drive) << c.path;
        EXPECT_STREQ(c.folder, parts.folder) << c.path;
        EXPECT_STREQ(c.name, parts.name) << c.path;
        EXPECT_STREQ(c.ext, parts.ext) << c.path;
    }
    const PathParts hyo = SplitPath("C:\\\xE8\xA1\xA8.\xC3\xA9");  // C:\表.é
    EXPECT_STREQ("\\", hyo.folder);
    EXPECT_STREQ("\xE8\xA1\xA8", hyo.name);
    EXPECT_STREQ(".\xC3\xA9", hyo.ext);
    const PathParts sjis = SplitPath("C:\\\x95\x5C");  // the Shift-JIS bytes of C:\表
    EXPECT_STREQ("\\\x95\\", sjis.folder);
    EXPECT_STREQ("", sjis.name);
}

}  // namespace
