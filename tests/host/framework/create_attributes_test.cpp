// Replacing a hidden or system file: Windows fails CREATE_ALWAYS with
// FILE_ATTRIBUTE_NORMAL over such a file, and Wine does not, so the rule is
// tested here as a table.
#include <gtest/gtest.h>

#include "create_attributes.h"

namespace {

TEST(CreateAttributesHostTest, KeepsHiddenAndSystemOfTheFileReplaced)
{
    struct Case {
        unsigned long existing;
        unsigned long create;
    };
    const unsigned long kReadOnly = 0x1, kHidden = 0x2, kSystem = 0x4, kArchive = 0x20, kNormal = 0x80;
    const Case cases[] = {
        { 0xFFFFFFFFUL, kNormal },                          // no file yet
        { kNormal, kNormal },
        { kArchive, kNormal },
        { kReadOnly, kNormal },                             // refused anyway: the copy reports it
        { kHidden, kHidden },                               // desktop.ini, Thumbs.db
        { kHidden | kArchive, kHidden },
        { kSystem, kSystem },
        { kHidden | kSystem | kArchive, kHidden | kSystem },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.create, CreateAttributesOver(c.existing)) << std::hex << c.existing;
}

}  // namespace
