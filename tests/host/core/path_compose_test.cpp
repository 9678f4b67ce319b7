// Joining a folder text and a name, under both code pages: the backslash
// goes in only where the folder does not already end in one (or a colon)
// as a whole character.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "path_compose.h"

namespace {

TEST(PathComposeHostTest, JoinPath)
{
    struct Case {
        unsigned codePage;
        std::string folder;
        std::string joined;  // with the name "N"
    };
    const Case cases[] = {
        { 932, "A:\\DATA", "A:\\DATA\\N" },
        { 932, "A:\\DATA\\", "A:\\DATA\\N" },
        { 932, "A:", "A:N" },
        { 932, "A:\\", "A:\\N" },
        { 932, "", "N" },  // a relative source stays relative
        { 932, "REL", "REL\\N" },
        // 表 (0x95 0x5C) ends in a character, not a backslash, under 932.
        { 932, "C:\\\x95\x5C", "C:\\\x95\x5C\\N" },
        { 1252, "C:\\\x95\x5C", "C:\\\x95\x5CN" },
        // A lead byte as the last byte, with nothing after it.
        { 932, "C:\\\x95", "C:\\\x95\\N" },
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.codePage);
        EXPECT_EQ(c.joined, std::string(JoinPath(c.folder.c_str(), "N"))) << c.folder << " under " << c.codePage;
    }
}

}  // namespace
