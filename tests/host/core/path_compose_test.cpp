// Joining a folder text and a name (UTF-8): the backslash goes in only
// where the folder does not already end in one (or a colon) as a whole
// character. The answer does not depend on the ANSI code page: every case
// gives the one answer under 932 and 1252.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "path_compose.h"

namespace {

TEST(PathComposeHostTest, JoinPath)
{
    struct Case {
        std::string folder;
        std::string joined;  // with the name "N"
    };
    const Case cases[] = {
        { "A:\\DATA", "A:\\DATA\\N" },
        { "A:\\DATA\\", "A:\\DATA\\N" },
        { "A:", "A:N" },
        { "A:\\", "A:\\N" },
        { "", "N" },  // a relative source stays relative
        { "REL", "REL\\N" },
        // Ending in a multibyte character, whole or cut short.
        { "C:\\\xE8\xA1\xA8", "C:\\\xE8\xA1\xA8\\N" },
        { "C:\\\xF0\x9F\x98\x80", "C:\\\xF0\x9F\x98\x80\\N" },
        { "C:\\\xC3", "C:\\\xC3\\N" },
        { "C:\\\xE8\xA1", "C:\\\xE8\xA1\\N" },
        // A backslash or colon after a lead byte without its continuation
        // bytes is one: no second backslash.
        { "C:\\\xC3\\", "C:\\\xC3\\N" },
        { "C:\\\xF0\x9F\x98\\", "C:\\\xF0\x9F\x98\\N" },
        { "\xC3:", "\xC3:N" },
        // The Shift-JIS bytes of 表 (95 5C) are a stray byte and a backslash.
        { "C:\\\x95\x5C", "C:\\\x95\x5CN" },
    };
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Case& c : cases)
            EXPECT_EQ(c.joined, std::string(JoinPath(c.folder.c_str(), "N"))) << c.folder << " under " << codePage;
    }
}

}  // namespace
