// A read-only file at the destination, met by the real program run as an
// ordinary user (root writes over read-only files under Wine).
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_folder.h"
#include "zeltra_window.h"

namespace {

TEST(ReadOnlyJourney, ReadOnlyDestinationIsKeptAndTheNextRunWorks)
{
    if (!std::getenv("ZELTRA_ORDINARY_USER"))
        GTEST_SKIP() << "runs as an ordinary user (ctest: journey_readonly_as_user)";
    TempFolder source;
    TempFolder dest;
    WriteBytes(source / "plan.txt", "new plan");
    SetLastWriteSeconds(source / "plan.txt", 1500000100);
    WriteBytes(dest / "plan.txt", "old plan, read-only");
    SetLastWriteSeconds(dest / "plan.txt", 1500000000);
    const std::wstring plan = Wide(dest / "plan.txt");
    ASSERT_TRUE(SetFileAttributesW(plan.c_str(), FILE_ATTRIBUTE_READONLY));
    // The environment must refuse the write, or the case shows nothing.
    ASSERT_EQ(INVALID_HANDLE_VALUE, CreateFileW(plan.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, dest.Path());
    ASSERT_TRUE(zeltra.Checked(kNewerOnlyBox));
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("File I/O Error.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(std::vector<PromptKind>{ PromptKind::FileIoError }, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_EQ("old plan, read-only", ReadBytes(dest / "plan.txt"));
    EXPECT_EQ(1500000000, LastWriteSeconds(dest / "plan.txt"));
    EXPECT_NE(0u, GetFileAttributesW(plan.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(zeltra.CopyEnabled());

    // Made writable again, the same window copies it.
    ASSERT_TRUE(SetFileAttributesW(plan.c_str(), FILE_ATTRIBUTE_NORMAL));
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_EQ("new plan", ReadBytes(dest / "plan.txt"));
    EXPECT_EQ(1500000100, LastWriteSeconds(dest / "plan.txt"));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
