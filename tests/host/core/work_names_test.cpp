// The work folders' names: the program's own, matched as the file system
// matches names, and nothing else, however short or alike.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "work_names.h"

namespace {

TEST(WorkNamesTest, OnlyTheProgramsOwnFoldersAreWorkFolders)
{
    const std::string copy = WorkFolderName(WorkFolderKind::Copy);
    const std::string joined = WorkFolderName(WorkFolderKind::Joined);
    EXPECT_NE(copy, joined);
    struct Case {
        std::string name;
        bool ours;
    };
    std::string lower = copy;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string instance = WorkFolderName(WorkFolderKind::Copy, 0x00AB12CDUL);
    EXPECT_EQ(copy + ".00AB12CD", instance);
    const Case cases[] = {
        { copy, true },
        { joined, true },
        { lower, true },
        { instance, true },
        { WorkFolderName(WorkFolderKind::Joined, 0xFFFFFFFFUL), true },
        { copy + ".00ab12cd", true },
        { copy + ".00AB12C", false },
        { copy + ".00AB12CDE", false },
        { copy + ".00AB12CG", false },
        { copy + "-00AB12CD", false },
        { copy + ".", false },
        { "ZELTRA.$W$", false },
        { "NOTES.$W$", false },
        { copy.substr(0, copy.size() - 1), false },
        { copy + "X", false },
        { "X" + copy, false },
        { "", false },
        { "$", false },
        { "W$", false },
    };
    for (const Case& c : cases) {
        // A heap copy of exactly the name's length: reading outside it is
        // caught by the address sanitizer.
        std::unique_ptr<char[]> name(new char[c.name.size() + 1]);
        std::memcpy(name.get(), c.name.c_str(), c.name.size() + 1);
        EXPECT_EQ(c.ours, IsWorkFolderName(name.get())) << c.name;
    }
    EXPECT_FALSE(IsWorkFolderName(static_cast<const char*>(nullptr)));
}

}  // namespace
