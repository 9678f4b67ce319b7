// Folders whose names the ANSI code page cannot hold, browsed in the real
// window as any folder is: typed (with a trailing backslash, as a
// pattern), entered and left by double-clicks, and copied
// from and into. The fields and both lists hold the names exactly. Runs
// under code pages 932 and 1252 (ctest: journey_tests, journey_tests_cp1252).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

// Outside code page 932 (é, Korean, an emoji) and outside 1252 (写真).
const std::string kFolder = "S:\\Çafé한😀写真";
const std::string kSub = "Ördner한";

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UnicodeBrowseJourney, AFolderOfAnyNameIsBrowsedAndCopiedAsTyped)
{
    ASSERT_TRUE(CreateDisk("unicode", 8 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "unicode"));
    MakeFolder(kFolder);
    MakeFolder(kFolder + "\\" + kSub);
    WriteBytes(kFolder + "\\Ünï😀.txt", "one");
    WriteBytes(kFolder + "\\写真.jpg", "two");
    WriteBytes(kFolder + "\\" + kSub + "\\한.txt", "three");
    const std::vector<std::string> files = { "Ünï😀.txt", "写真.jpg" };

    ZeltraWindow zeltra;
    struct Case {
        std::string typed;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        { kFolder, files },
        { kFolder + "\\", files },
        { kFolder + "\\*.txt", { "Ünï😀.txt" } },
        { kFolder + "\\写*", { "写真.jpg" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        zeltra.Type(kSourceEdit, c.typed);
        EXPECT_EQ(Sorted(c.files), Sorted(zeltra.Entries(kFileList)));
    }

    // Into the sub-folder and back out by double-clicks.
    zeltra.Type(kSourceEdit, kFolder + "\\");
    const std::vector<std::string> folders = zeltra.Entries(kFolderList);
    ASSERT_NE(folders.end(), std::find(folders.begin(), folders.end(), kSub));
    ASSERT_TRUE(zeltra.DoubleClick(kFolderList, kSub));
    EXPECT_EQ(kFolder + "\\" + kSub + "\\", zeltra.Text(kSourceEdit));
    EXPECT_EQ(std::vector<std::string>{ "한.txt" }, zeltra.Entries(kFileList));
    ASSERT_TRUE(zeltra.DoubleClick(kFolderList, ".."));
    EXPECT_EQ(kFolder + "\\" + kSub + "\\..\\", zeltra.Text(kSourceEdit));
    EXPECT_EQ(Sorted(files), Sorted(zeltra.Entries(kFileList)));

    // A copy into a new folder of such a name: made, and every file in it
    // under its own name.
    zeltra.Type(kSourceEdit, kFolder);
    zeltra.Type(kDestEdit, "S:\\Zïel😀\\写真");
    zeltra.SetCheck(kNewerOnlyBox, false);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ("S:\\Zïel😀\\写真", zeltra.Text(kDestEdit));
    EXPECT_EQ("one", ReadBytes("S:\\Zïel😀\\写真\\Ünï😀.txt"));
    EXPECT_EQ("two", ReadBytes("S:\\Zïel😀\\写真\\写真.jpg"));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
