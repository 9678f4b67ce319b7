// The folder levels of hostile destination texts, under both code pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"
#include "dest_folders.h"

namespace {

TEST(DestFoldersHostTest, HostileFolderTexts)
{
    using Levels = std::vector<std::string>;
    struct Case {
        unsigned codePage;
        std::string folder;
        Levels levels;
    };
    const Case cases[] = {
        // 0x5C after 0x95 is the second byte of 表 under 932, a backslash under 1252.
        { 932, "D:\\\x95\\", { "D:\\\x95\\" } },
        { 1252, "D:\\\x95\\", { "D:\\\x95" } },
        { 932, "D:\\A\x95", { "D:\\A\x95" } },        // a lead byte as the last byte
        { 932, "C:\\..\\x", { "C:\\..", "C:\\..\\x" } },
        { 932, "..\\..\\x", {} },                     // relative: nothing to create
        { 932, ":", {} },
        { 932, "C", {} },
        // A colon further on still takes the first two characters as the
        // head: whole characters, so that the rest is not read from a trail byte.
        { 932, "a\x95\x5C\\b:", { "a\x95\x5C", "a\x95\x5C\\b:" } },
        { 1252, "a\x95\x5C\\b:", { "a\x95", "a\x95\\", "a\x95\\\\b:" } },
        { 932, "\x95\x5C\x95\x5C:\\x", { "\x95\x5C\x95\x5C:", "\x95\x5C\x95\x5C:\\x" } },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        EXPECT_EQ(c.levels, DestFolderLevels(c.folder.c_str())) << c.codePage << " " << c.folder;
    }
}

}  // namespace
