// Splitting hostile paths (UTF-8) into drive, folder, name and extension.
// The four parts always put back together into the path. Paths do not
// depend on the ANSI code page: every case gives the one answer under 932
// and 1252.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "path_split.h"

namespace {

const unsigned kCodePages[] = { 932, 1252 };

TEST(PathSplitTest, HostileNames)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        { "..\\..\\x", "", "..\\..\\", "x", "" },
        { "C:\\x", "C:", "\\", "x", "" },
        { "C:x", "C:", "", "x", "" },
        { "\\\\host\\share\\x.y", "", "\\\\host\\share\\", "x", ".y" },
        { "name:stream", "", "", "name:stream", "" },
        { "a:stream.txt", "a:", "", "stream", ".txt" },
        { "CON", "", "", "CON", "" },
        { "a.txt.", "", "", "a.txt", "." },       // trailing point
        { "a.txt ", "", "", "a", ".txt " },       // trailing blank
        { "C:\\dir.d\\file", "C:", "\\dir.d\\", "file", "" },  // a point in a folder is no extension
        { "x\\..", "", "x\\", ".", "." },
        { "/x/y.z", "", "/x/", "y", ".z" },
        { "a/b\\c", "", "a/b\\", "c", "" },
        { "C:", "C:", "", "", "" },
        { ":", "", "", ":", "" },
        { "", "", "", "", "" },
        { "C:\\\xE8\xA1\xA8", "C:", "\\", "\xE8\xA1\xA8", "" },  // C:\表
        { "\xE8\xA1\xA8.\xE8\xA1\xA8", "", "", "\xE8\xA1\xA8", ".\xE8\xA1\xA8" },
        { "\xF0\x9F\x98\x80\\\xF0\x9F\x98\x80.\xC3\xA9", "", "\xF0\x9F\x98\x80\\", "\xF0\x9F\x98\x80", ".\xC3\xA9" },
        { "\xC3\xA9:x", "", "", "\xC3\xA9:x", "" },             // é is no drive letter
        // Lead bytes without their continuation bytes stand alone: the
        // backslash or point after them counts.
        { "\xC3\\x", "", "\xC3\\", "x", "" },
        { "d\\\xE8\xA1.x", "", "d\\", "\xE8\xA1", ".x" },
        { "d\\\xC3.", "", "d\\", "\xC3", "." },
        { "d\\\xC3", "", "d\\", "\xC3", "" },                    // a lead byte as the last byte
        { "d\\\xF0\x9F\x98", "", "d\\", "\xF0\x9F\x98", "" },
        // The Shift-JIS bytes of 表 (95 5C) are a stray byte and a backslash.
        { "C:\\\x95\x5C", "C:", "\\\x95\\", "", "" },
    };
    for (unsigned codePage : kCodePages) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            const PathParts parts = SplitPath(c.path);
            EXPECT_EQ(std::string(c.drive), parts.drive.str()) << codePage << " " << c.path;
            EXPECT_EQ(std::string(c.folder), parts.folder.str()) << codePage << " " << c.path;
            EXPECT_EQ(std::string(c.name), parts.name.str()) << codePage << " " << c.path;
            EXPECT_EQ(std::string(c.ext), parts.ext.str()) << codePage << " " << c.path;
        }
    }
}

TEST(PathSplitTest, LongPathsOfMultibyteCharacters)
{
    // 100,000 times 表, 😀 and a cut-short 表, then a backslash: the last
    // backslash is the one the folder ends in.
    std::string path;
    for (int i = 0; i < 100000; ++i)
        path += "\xE8\xA1\xA8\xF0\x9F\x98\x80\xE8\xA1";
    path += "\\n.e";
    const PathParts parts = SplitPath(path.c_str());
    EXPECT_EQ(path.substr(0, path.size() - 3), parts.folder.str());
    EXPECT_EQ("n", parts.name.str());
    EXPECT_EQ(".e", parts.ext.str());
}

}  // namespace
