// A folder's listing, looked up by name: it must find what the file system
// finds for the same name, case ignored by the system's own rule (also for
// full-width, Greek, Cyrillic and Latin letters beyond ASCII, whether the
// code page holds them or not), and must leave to the file system every
// name that a path lookup reads otherwise.
#include <gtest/gtest.h>

#include <windows.h>

#include "folder_snapshot.h"
#include "temp_folder.h"
#include "wide_text.h"

namespace {

using Lookup = FolderSnapshot::Lookup;

// ａｂｃ and ＡＢＣ, д and Д, α and Α (code page 932 holds them), é and É
// (it does not); ビ is 83 72 in code page 932, whose second byte is a
// lower-case r: upper-cased byte by byte it would become 83 52, which is コ.
const char kFullWidthLower[] = "ａｂｃ.txt";
const char kFullWidthUpper[] = "ＡＢＣ.TXT";
const char kCyrillicLower[] = "д.txt";
const char kCyrillicUpper[] = "Д.TXT";
const char kGreekLower[] = "α.dat";
const char kGreekUpper[] = "Α.DAT";
const char kLatinLower[] = "café.txt";
const char kLatinUpper[] = "CAFÉ.TXT";
const char kKatakanaBi[] = "ビ.txt";
const char kKatakanaKo[] = "コ.txt";

TEST(FolderSnapshotTest, FindsWhatTheFileSystemFinds)
{
    ASSERT_EQ(932u, GetACP()) << "the names below are code page 932's, and é is not";
    TempFolder folder;
    const char* files[] = { "readme.txt", kFullWidthLower, kCyrillicLower, kGreekLower, kLatinLower, kKatakanaBi, "plain" };
    for (const char* name : files)
        WriteBytes(folder / name, name);
    SetLastWriteSeconds(folder / "readme.txt", 1300000000);
    MakeFolder(folder / "SUB");

    FolderSnapshot snapshot;
    ASSERT_TRUE(snapshot.Take(folder.Path().c_str()));
    struct Case {
        const char* name;
        Lookup expected;
    };
    const Case cases[] = {
        { "readme.txt", Lookup::Found },
        { "README.TXT", Lookup::Found },
        { kFullWidthUpper, Lookup::Found },
        { kCyrillicUpper, Lookup::Found },
        { kGreekUpper, Lookup::Found },
        { kLatinUpper, Lookup::Found },
        { "cafe.txt", Lookup::Missing },   // not é's best fit
        { kKatakanaBi, Lookup::Found },
        { kKatakanaKo, Lookup::Missing },   // another letter, not another case
        { "ａｂｃ.TXT", Lookup::Found },
        { "abc.txt", Lookup::Missing },    // ASCII is not full width
        { "sub", Lookup::Found },
        { "absent.txt", Lookup::Missing },
        { "plai", Lookup::Missing },
        // Names a path lookup reads otherwise: the file system decides.
        { "readme.tx?", Lookup::Unknown },
        { "read*", Lookup::Unknown },
        { "plain.", Lookup::Unknown },
        { "plain ", Lookup::Unknown },
        { "README~1.TXT", Lookup::Unknown },
        { "SUB\\x", Lookup::Unknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderSnapshot::Entry entry;
        const Lookup found = snapshot.Find(c.name, &entry);
        EXPECT_EQ(c.expected, found);
        if (found == Lookup::Unknown)
            continue;
        WIN32_FILE_ATTRIBUTE_DATA data;
        const bool exists = GetFileAttributesExW(WideFromUtf8(folder / c.name).c_str(), GetFileExInfoStandard, &data) != FALSE;
        EXPECT_EQ(exists, found == Lookup::Found) << "the file system's own lookup differs";
        if (exists && found == Lookup::Found) {
            EXPECT_EQ(data.dwFileAttributes, entry.attributes);
            EXPECT_EQ(static_cast<long long>(data.nFileSizeLow), entry.length);
        }
    }
    FolderSnapshot::Entry readme;
    ASSERT_EQ(Lookup::Found, snapshot.Find("README.txt", &readme));
    EXPECT_EQ(1300000000, readme.lastWrite);
    EXPECT_EQ(10, readme.length);
    FolderSnapshot::Entry sub;
    ASSERT_EQ(Lookup::Found, snapshot.Find("Sub", &sub));
    EXPECT_TRUE(sub.IsFolder());

    // A name this program wrote is the file system's to tell from then on.
    snapshot.Forget("ReadMe.TXT");
    EXPECT_EQ(Lookup::Unknown, snapshot.Find("readme.txt", nullptr));
    EXPECT_EQ(Lookup::Found, snapshot.Find("plain", nullptr));
}

TEST(FolderSnapshotTest, AFolderThatCannotBeListedKnowsNothing)
{
    TempFolder folder;
    FolderSnapshot snapshot;
    EXPECT_TRUE(snapshot.Take(folder.Path().c_str())) << "an empty folder is listed";
    EXPECT_EQ(Lookup::Missing, snapshot.Find("anything", nullptr));
    EXPECT_FALSE(snapshot.Take((folder / "no such folder").c_str()));
    EXPECT_EQ(Lookup::Unknown, snapshot.Find("anything", nullptr));
}

TEST(FolderSnapshotTest, NamesThatTheCodePageShowsAlikeAreLeftToTheFileSystem)
{
    // Two entries of a listing that the file system's rule takes as one
    // name (they differ only in case, as on a case-sensitive volume under
    // Wine) cannot tell which file a lookup reaches.
    FolderSnapshot snapshot;
    FolderSnapshot::Entry one, two;
    one.lastWrite = 100;
    two.lastWrite = 200;
    snapshot.Add("data.txt", one);
    snapshot.Add("DATA.TXT", two);
    snapshot.Add("other", one);
    EXPECT_EQ(Lookup::Unknown, snapshot.Find("Data.txt", nullptr));
    EXPECT_EQ(Lookup::Found, snapshot.Find("OTHER", nullptr));
    EXPECT_EQ(Lookup::Missing, snapshot.Find("third", nullptr));
}

}  // namespace
