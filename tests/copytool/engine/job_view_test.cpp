// What a job lists and measures once: each job lists its two folders and
// passes over what the listings show up to date (Newer Only), and measures
// the room once and reckons it down by its own copies. These cases check
// that what it copies, passes over and asks is what the file system would
// have said of each file, whether the job was typed or came from a script,
// and that a prompt (another disk may come back) makes it look again.
#include <gtest/gtest.h>

#include <algorithm>

#include "copy_command_fixture.h"
#include "runner_fixture.h"

namespace {

const long long kSourceTime = 1400000000;
// One name each to the file system: full-width letters (code page 932
// holds them) and é (it does not).
const char kFullWidthLower[] = "ａｂｃ.txt";
const char kFullWidthUpper[] = "ＡＢＣ.TXT";
const char kLatinLower[] = "café.txt";
const char kLatinUpper[] = "CAFÉ.TXT";

enum class JobFrom { Typed, Script };

class NewerOnlyTest : public RunnerTest, public ::testing::WithParamInterface<JobFrom> {
protected:
    // Runs one job with Newer Only, as the window shows it (with the listing
    // the window made) or as the job of a script (which lists the source as
    // the job starts); its status text.
    std::string RunJob(const std::string& source, const std::string& dest)
    {
        if (GetParam() == JobFrom::Script)
            return RunScript("/N\r\n" + source + "\r\n" + dest + "\r\n").status;
        return Run(source, dest, kNewerOnly).status;
    }
};

TEST_P(NewerOnlyTest, CopiesAndPassesOverAsTheFileSystemWouldSay)
{
    enum Dest { None, File };
    struct Case {
        const char* source;
        const char* dest;  // its name at the destination
        Dest kind;
        long long destTime;
        bool copied;
    };
    const Case cases[] = {
        { "older.txt", "older.txt", File, kSourceTime - 1, true },
        { "same.txt", "same.txt", File, kSourceTime, false },
        { "newer.txt", "newer.txt", File, kSourceTime + 60, false },
        { "vanished.txt", "vanished.txt", None, 0, true },
        { "Mixed.Case", "mIXED.cASE", File, kSourceTime - 1, true },
        { "Upper.Same", "UPPER.SAME", File, kSourceTime, false },
        { kFullWidthLower, kFullWidthUpper, File, kSourceTime, false },
        { kLatinLower, kLatinUpper, File, kSourceTime, false },
    };
    TempFolder source;
    TempFolder target;
    for (const Case& c : cases) {
        WriteBytes(source / c.source, std::string("new ") + c.source);
        SetLastWriteSeconds(source / c.source, kSourceTime);
        if (c.kind == File) {
            WriteBytes(target / c.dest, "mark");
            SetLastWriteSeconds(target / c.dest, c.destTime);
        }
    }

    EXPECT_EQ("Copy Finished.", RunJob(source.Path(), target.Path()));
    EXPECT_EQ(0u, view.prompts.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        if (c.copied) {
            EXPECT_EQ(std::string("new ") + c.source, ReadBytes(target / c.source));
            EXPECT_EQ(kSourceTime, LastWriteSeconds(target / c.source));
        } else {
            EXPECT_EQ("mark", ReadBytes(target / c.dest));
            EXPECT_EQ(c.destTime, LastWriteSeconds(target / c.dest));
        }
    }

    // The same again: now every copy is up to date, and none is written.
    for (const Case& c : cases) {
        if (c.copied) {
            WriteBytes(target / c.source, "mark");
            SetLastWriteSeconds(target / c.source, kSourceTime);
        }
    }
    EXPECT_EQ("Copy Finished.", RunJob(source.Path(), target.Path()));
    for (const Case& c : cases)
        EXPECT_EQ("mark", ReadBytes(target / c.source)) << c.source;
}

// A folder of a file's name, newer than the file, is no up-to-date copy
// of it: it is in the way, and the run ends with the I/O error.
TEST_P(NewerOnlyTest, AFolderOfTheNameIsInTheWay)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "folder.txt", "new");
    SetLastWriteSeconds(source / "folder.txt", kSourceTime);
    MakeFolder(target / "folder.txt");
    SetLastWriteSeconds(target / "folder.txt", kSourceTime + 3600);
    view.AnswerOk();
    EXPECT_EQ("File I/O Error.", RunJob(source.Path(), target.Path()));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileIoError }), Kinds());
    EXPECT_TRUE(FolderExists(target / "folder.txt"));
}

INSTANTIATE_TEST_SUITE_P(Jobs, NewerOnlyTest, ::testing::Values(JobFrom::Typed, JobFrom::Script),
                         [](const auto& info) { return info.param == JobFrom::Typed ? "Typed" : "Script"; });

// A file that does not fit is offered for division whatever the time
// stamps say, though the listings show its copy up to date.
TEST_F(RunnerTest, AnUpToDateFileThatDoesNotFitIsStillOffered)
{
    ASSERT_TRUE(CreateDisk("no_fit", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "no_fit"));
    TempFolder source;
    WriteBytes(source / "huge", PatternBytes(static_cast<size_t>(2 * kFloppy)));
    SetLastWriteSeconds(source / "huge", kSourceTime);
    WriteBytes("A:\\huge", "newer copy");
    SetLastWriteSeconds("A:\\huge", kSourceTime + 10);
    Answer({ false });
    EXPECT_EQ(RunEnd::Canceled, Run(source.Path(), "A:\\", kNewerOnly).end);
    ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), Kinds());
    EXPECT_EQ(2 * kFloppy, view.prompts[0].number1);
    EXPECT_EQ("newer copy", ReadBytes("A:\\huge"));
}

// A prompt may come back with another disk: what the job listed and
// measured before it no longer holds. Here the first disk has every small
// file up to date and no room for the large one; the person puts in an
// empty disk at the prompt. Every file after the large one must then be
// copied onto the new disk, and the prompt finds the large file selected
// in the list.
TEST_F(CopyCommandTest, AfterAPromptTheJobLooksAtItsDisksAfresh)
{
    ASSERT_TRUE(CreateDisk("renew_src", 4 * 1024 * 1024));
    ASSERT_TRUE(CreateDisk("renew_old", kFloppy));
    ASSERT_TRUE(CreateDisk("renew_new", 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('b', "renew_src"));
    ASSERT_TRUE(InsertDisk('a', "renew_new"));
    MakeFolder("A:\\DATA");
    ASSERT_TRUE(InsertDisk('a', "renew_old"));
    MakeFolder("A:\\DATA");
    MakeFolder("B:\\SRC");
    // Named and created around the large file, so that whether the volume
    // lists its entries by name or by age, some small files come after it.
    const char* names[] = { "a1", "a2", "a3", "m_big", "z1", "z2", "z3" };
    for (const char* name : names) {
        const bool big = std::string(name) == "m_big";
        WriteBytes(std::string("B:\\SRC\\") + name, big ? PatternBytes(2 * 1024 * 1024) : std::string(name));
        SetLastWriteSeconds(std::string("B:\\SRC\\") + name, kSourceTime);
        if (!big) {
            WriteBytes(std::string("A:\\DATA\\") + name, "up to date");
            SetLastWriteSeconds(std::string("A:\\DATA\\") + name, kSourceTime);
        }
    }
    Type(IDE_SOURCE, "B:\\SRC");
    Type(IDE_DEST, "A:\\DATA");
    std::vector<std::string> listed;
    for (int i = 0; i < SendMessageW(Item(IDL_FILES), LB_GETCOUNT, 0, 0); ++i) {
        wchar_t name[MAX_PATH] = {};
        SendMessageW(Item(IDL_FILES), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        listed.push_back(Utf8Text(name));
    }
    const auto bigAt = std::find(listed.begin(), listed.end(), "m_big");
    ASSERT_NE(listed.end(), bigAt);
    ASSERT_NE(listed.end(), bigAt + 1) << "the volume listed the large file last";

    std::string selectedAtPrompt;
    const HWND list = Item(IDL_FILES);
    Answer({ IDOK }, [&](int) {
        wchar_t name[MAX_PATH] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(SendMessageW(list, LB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(name));
        selectedAtPrompt = Utf8Text(name);
        EXPECT_TRUE(InsertDisk('a', "renew_new"));
    });
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    ASSERT_EQ(1u, Boxes().Count());
    EXPECT_EQ("m_big", selectedAtPrompt);
    EXPECT_EQ(PatternBytes(2 * 1024 * 1024), ReadBytes("A:\\DATA\\m_big"));
    for (auto after = bigAt + 1; after != listed.end(); ++after) {
        EXPECT_EQ(*after, ReadBytes("A:\\DATA\\" + *after)) << *after << " after the prompt";
        EXPECT_EQ(kSourceTime, LastWriteSeconds("A:\\DATA\\" + *after));
    }
    for (auto before = listed.begin(); before != bigAt; ++before)
        EXPECT_FALSE(PathExists("A:\\DATA\\" + *before)) << *before << " was passed over on the first disk";
}

// Copies reckon the room down from one measure; the prompt for the file
// that does not fit shows the room measured as it asks.
TEST_F(RunnerTest, TheRoomAtAPromptIsMeasuredAfterTheCopiesBeforeIt)
{
    ASSERT_TRUE(CreateDisk("reckon", 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('a', "reckon"));
    TempFolder source;
    const size_t length = 1400000;
    for (const char* name : { "f1", "f2", "f3" })
        WriteBytes(source / name, PatternBytes(length, name[1]));
    long long roomAtPrompt = -1;
    Answer({ false }, [&](int) { roomAtPrompt = FreeBytes("A:\\") - 2 * kCluster; });
    EXPECT_EQ("Canceled.", std::string(Run(source.Path(), "A:\\", kNewerOnly).status));
    ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), Kinds());
    EXPECT_EQ(static_cast<long long>(length), view.prompts[0].number1);
    EXPECT_EQ(roomAtPrompt, view.prompts[0].number2);
    int whole = 0;
    for (const char* name : { "f1", "f2", "f3" }) {
        const std::string copy = std::string("A:\\") + name;
        if (PathExists(copy)) {
            EXPECT_TRUE(ReadBytes(copy) == PatternBytes(length, name[1])) << name;
            ++whole;
        }
    }
    EXPECT_EQ(2, whole);
}

}  // namespace
