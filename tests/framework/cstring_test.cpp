// CString and the whole-character searches, under the process's ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "cstring.h"
#include "path_split.h"

namespace {

// 表 in Shift-JIS is 0x95 0x5C: its second byte has the value of a backslash.
const char kHyoFolder[] = "C:\\\x95\x5C\\x";  // C:\表\x

bool ShiftJis()
{
    return GetACP() == 932;
}

TEST(CodePageTest, TheTestRunsUnderTheCodePageItWasStartedFor)
{
    const char* expected = std::getenv("EXPECTED_ACP");
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), GetACP());
}

TEST(CStringTest, FindsCharactersByWholeCharacters)
{
    const CString path(kHyoFolder);
    if (ShiftJis()) {
        EXPECT_EQ(2, path.Find('\\'));
        EXPECT_EQ(5, path.ReverseFind('\\'));
        EXPECT_EQ(5, path.Find('\\', 3));
        EXPECT_EQ(-1, CString("\x95\x5C").Find('\\'));
    } else {
        // Code page 1252 has no double-byte characters: 0x5C is a backslash.
        EXPECT_EQ(1252u, GetACP());
        EXPECT_EQ(4, path.Find('\\', 3));
        EXPECT_EQ(1, CString("\x95\x5C").Find('\\'));
    }
}

TEST(CStringTest, TextSearchStartsOnCharacterBoundaries)
{
    const CString text("\x95\x5C$I$");
    EXPECT_EQ(2, text.Find("$I$"));
    EXPECT_EQ(-1, CString("abc").Find("$I$"));
}

TEST(CStringTest, UpperCaseLeavesDoubleByteCharactersAlone)
{
    CString text("/r\x82\x72o");  // 0x82 0x72: a double-byte character whose second byte is 'r'
    text.MakeUpper();
    if (ShiftJis())
        EXPECT_STREQ("/R\x82\x72O", text);
    else
        EXPECT_STREQ("/R\x82\x52O", text);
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
    const PathParts hyo = SplitPath("C:\\\x95\x5C");  // C:\表
    if (ShiftJis()) {
        EXPECT_STREQ("\\", hyo.folder);
        EXPECT_STREQ("\x95\x5C", hyo.name);
    } else {
        EXPECT_STREQ("\\\x95\x5C", hyo.folder);
    }
}

}  // namespace
