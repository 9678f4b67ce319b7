// Splitting hostile paths into drive, folder, name and extension, under
// both code pages. The four parts always put back together into the path.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "path_split.h"

namespace {

TEST(PathSplitTest, HostileNames)
{
    struct Case {
        unsigned codePage;
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        { 932, "..\\..\\x", "", "..\\..\\", "x", "" },
        { 932, "C:\\x", "C:", "\\", "x", "" },
        { 932, "C:x", "C:", "", "x", "" },
        { 932, "\\\\host\\share\\x.y", "", "\\\\host\\share\\", "x", ".y" },
        { 932, "name:stream", "", "", "name:stream", "" },
        { 932, "a:stream.txt", "a:", "", "stream", ".txt" },
        { 932, "CON", "", "", "CON", "" },
        { 932, "a.txt.", "", "", "a.txt", "." },       // trailing point
        { 932, "a.txt ", "", "", "a", ".txt " },       // trailing blank
        { 932, "C:\\dir.d\\file", "C:", "\\dir.d\\", "file", "" },  // a point in a folder is no extension
        { 932, "x\\..", "", "x\\", ".", "." },
        { 932, "/x/y.z", "", "/x/", "y", ".z" },
        { 932, "a/b\\c", "", "a/b\\", "c", "" },
        { 932, "C:", "C:", "", "", "" },
        { 932, ":", "", "", ":", "" },
        { 932, "", "", "", "", "" },
        { 932, "C:\\\x95\x5C", "C:", "\\", "\x95\x5C", "" },          // C:\表
        { 1252, "C:\\\x95\x5C", "C:", "\\\x95\\", "", "" },
        { 932, "\x95\x5C.\x95\x5C", "", "", "\x95\x5C", ".\x95\x5C" },
        { 932, "d\\\x95", "", "d\\", "\x95", "" },                    // a lead byte as the last byte
        { 932, "d\\\x81.", "", "d\\", "\x81.", "" },                  // 0x81 0x2E is one character
        { 1252, "d\\\x81.", "", "d\\", "\x81", "." },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(std::string(c.drive), parts.drive.str()) << c.codePage << " " << c.path;
        EXPECT_EQ(std::string(c.folder), parts.folder.str()) << c.codePage << " " << c.path;
        EXPECT_EQ(std::string(c.name), parts.name.str()) << c.codePage << " " << c.path;
        EXPECT_EQ(std::string(c.ext), parts.ext.str()) << c.codePage << " " << c.path;
    }
}

TEST(PathSplitTest, LongPathsOfDoubleByteCharacters)
{
    // 100,000 times 表 and a backslash: the last backslash is the only one.
    std::string path;
    for (int i = 0; i < 100000; ++i)
        path += "\x95\x5C";
    path += "\\n.e";
    CodePageScope scope(932);
    const PathParts parts = SplitPath(path.c_str());
    EXPECT_EQ(path.substr(0, path.size() - 3), parts.folder.str());
    EXPECT_EQ("n", parts.name.str());
    EXPECT_EQ(".e", parts.ext.str());
}

}  // namespace
