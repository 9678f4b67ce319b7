// The folder levels of hostile destination texts (UTF-8). They do not
// depend on the ANSI code page: every case gives the one answer under 932
// and 1252.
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
        std::string folder;
        Levels levels;
    };
    const Case cases[] = {
        { "D:\\\xE8\xA1\xA8\\", { "D:\\\xE8\xA1\xA8" } },                 // 表 and a trailing backslash
        { "D:\\\xF0\x9F\x98\x80\\x", { "D:\\\xF0\x9F\x98\x80", "D:\\\xF0\x9F\x98\x80\\x" } },
        // A lead byte without its continuation bytes stands alone: the
        // backslash after it ends a level.
        { "D:\\\xC3\\x", { "D:\\\xC3", "D:\\\xC3\\x" } },
        { "D:\\\xE8\xA1\\x", { "D:\\\xE8\xA1", "D:\\\xE8\xA1\\x" } },
        { "D:\\A\xC3", { "D:\\A\xC3" } },                                  // a lead byte as the last byte
        { "D:\\A\xF0\x9F\x98", { "D:\\A\xF0\x9F\x98" } },
        { "C:\\..\\x", { "C:\\..", "C:\\..\\x" } },
        { "..\\..\\x", {} },                                               // relative: nothing to create
        { ":", {} },
        { "C", {} },
        // A colon further on still takes the first two characters as the
        // head: whole characters, so that no level ends inside one.
        { "a\xE8\xA1\xA8\\b:", { "a\xE8\xA1\xA8", "a\xE8\xA1\xA8\\b:" } },
        { "\xE8\xA1\xA8\xE8\xA1\xA8:\\x", { "\xE8\xA1\xA8\xE8\xA1\xA8:", "\xE8\xA1\xA8\xE8\xA1\xA8:\\x" } },
        // ... and a cut-short sequence counts as one character per byte.
        { "\xE8\xA1:\\x", { "\xE8\xA1:", "\xE8\xA1:\\x" } },
        // The Shift-JIS bytes of 表 (95 5C) are a stray byte and a backslash.
        { "D:\\\x95\\", { "D:\\\x95" } },
        { "a\x95\x5C\\b:", { "a\x95", "a\x95\\", "a\x95\\\\b:" } },
    };
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Case& c : cases)
            EXPECT_EQ(c.levels, DestFolderLevels(c.folder.c_str())) << codePage << " " << c.folder;
    }
}

}  // namespace
