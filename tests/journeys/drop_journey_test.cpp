// Files dropped from Explorer on the running program's window: on the
// window, a folder, a file or several files of one folder fill the source
// path, and the lists follow as they do for the same path typed; on the
// destination field, a folder fills it. Names are taken exactly, also those
// the code page cannot hold. What cannot be taken as dropped leaves the
// fields as they were, and nothing is taken while a run works.
#include <gtest/gtest.h>

#include <algorithm>

#include "explorer_drop.h"
#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

// The centre of control `id` of the main window, on the screen: where the
// person lets go of the mouse button.
POINT CentreOf(HWND window, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(window, id), &rect);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

// Drops `names` on control `id` of ZELTRA's window and waits until `field`
// reads `expected`; false when it does not within 10 s.
bool DropAndWait(ZeltraWindow& zeltra, int id, const std::vector<std::wstring>& names, int field,
                 const std::string& expected)
{
    if (!DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), id), names))
        return false;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        if (zeltra.Text(field) == expected)
            return true;
    }
    return false;
}

struct Lists {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

Lists ListsOf(ZeltraWindow& zeltra)
{
    return { zeltra.Entries(kFileList), zeltra.Entries(kFolderList) };
}

class DropJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(source / "ONE.TXT", "one");
        WriteBytes(source / "TWO.TXT", "two");
        MakeFolder(source / "SUB");
        // é and Ü: code page 932 holds neither ("?" or a best fit would
        // name another folder, or none).
        MakeFolder(outside);
        WriteBytes(outside + "\\ÜBER.TXT", "uber");
    }

    std::wstring WideIn(const std::string& relative) const { return Wide((source / relative).c_str()); }

    TempFolder source;
    TempFolder target;
    const std::string outside = source / "café";
};

TEST_F(DropJourney, AFolderAFileOrSeveralFilesFillTheSourceAndTheListsFollow)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> names;
        std::string source;
        std::vector<std::string> files;  // the file list's entries, as typing the source shows them
    };
    const Case cases[] = {
        { "a folder", { Wide(source.Path().c_str()) }, source.Path(), { "ONE.TXT", "TWO.TXT" } },
        { "one file", { WideIn("ONE.TXT") }, source / "ONE.TXT", { "ONE.TXT" } },
        { "several files of one folder", { WideIn("ONE.TXT"), WideIn("TWO.TXT"), WideIn("SUB") }, source.Path(),
          { "ONE.TXT", "TWO.TXT" } },
        { "a folder outside the code page", { Wide(outside) }, outside, { "ÜBER.TXT" } },
    };
    ZeltraWindow zeltra;
    zeltra.Type(kDestEdit, target.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path typed by hand, for the lists to compare with.
        zeltra.Type(kSourceEdit, c.source);
        const Lists typed = ListsOf(zeltra);
        std::vector<std::string> files = typed.files;
        std::sort(files.begin(), files.end());
        ASSERT_EQ(c.files, files);
        zeltra.Type(kSourceEdit, "");
        ASSERT_TRUE(zeltra.Entries(kFileList).empty());

        // Dropped on the file list, where a person drops most likely.
        ASSERT_TRUE(DropAndWait(zeltra, kFileList, c.names, kSourceEdit, c.source));
        const Lists dropped = ListsOf(zeltra);
        EXPECT_EQ(typed.files, dropped.files);
        EXPECT_EQ(typed.folders, dropped.folders);
        EXPECT_TRUE(zeltra.CopyEnabled());
    }
    EXPECT_EQ(target.Path(), zeltra.Text(kDestEdit)) << "a drop on the window leaves the destination";
    EXPECT_TRUE(zeltra.Close());
}

TEST_F(DropJourney, AFolderDroppedOnTheDestinationFillsIt)
{
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, source.Path());
    ASSERT_FALSE(zeltra.CopyEnabled()) << "no destination yet";
    ASSERT_TRUE(DropAndWait(zeltra, kDestEdit, { Wide(target.Path().c_str()) }, kDestEdit, target.Path()));
    EXPECT_TRUE(zeltra.CopyEnabled()) << "the destination's change handler ran";
    EXPECT_EQ(source.Path(), zeltra.Text(kSourceEdit));
    // The drop copies as a typed destination does.
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ("two", ReadBytes(target / "TWO.TXT"));
    // A folder the code page cannot name is taken by its exact name.
    ASSERT_TRUE(DropAndWait(zeltra, kDestEdit, { Wide(outside) }, kDestEdit, outside));
    EXPECT_TRUE(zeltra.CopyEnabled());
    EXPECT_TRUE(zeltra.Close());
}

// Drops that name no source or destination the program could use leave
// both fields and the lists as they were.
TEST_F(DropJourney, WhatCannotBeTakenLeavesTheFieldsAsTheyWere)
{
    TempFolder other;
    WriteBytes(other / "THREE.TXT", "three");
    struct Case {
        const char* what;
        int on;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        { "files of two folders", kFileList, { WideIn("ONE.TXT"), Wide((other / "THREE.TXT").c_str()) } },
        { "a file on the destination", kDestEdit, { WideIn("ONE.TXT") } },
        { "two folders on the destination", kDestEdit, { WideIn("SUB"), Wide(other.Path().c_str()) } },
    };
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, target.Path());
    const Lists before = ListsOf(zeltra);
    ASSERT_FALSE(before.files.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), c.on), c.names));
        // Drops are taken in turn: once a later drop on the other field has
        // filled it, this one has been handled.
        const bool onDest = c.on == kDestEdit;
        ASSERT_TRUE(DropAndWait(zeltra, onDest ? kFileList : kDestEdit, { Wide(other.Path().c_str()) },
                                onDest ? kSourceEdit : kDestEdit, other.Path()));
        if (onDest) {
            EXPECT_EQ(target.Path(), zeltra.Text(kDestEdit));
            zeltra.Type(kSourceEdit, source.Path());
        } else {
            EXPECT_EQ(source.Path(), zeltra.Text(kSourceEdit));
            EXPECT_EQ(before.files, zeltra.Entries(kFileList));
            EXPECT_EQ(before.folders, zeltra.Entries(kFolderList));
            zeltra.Type(kDestEdit, target.Path());
        }
    }
    EXPECT_TRUE(zeltra.Close());
}

// During a run the window keeps answering, but a drop on it is refused: the
// run's source and destination stay, during the run and after it.
TEST_F(DropJourney, ADropDuringARunChangesNothing)
{
    ASSERT_TRUE(CreateSlowDisk("slowdrop", "BIG.DAT", 16 * 1024 * 1024, 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "slowdrop"));
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\");
    zeltra.Type(kDestEdit, target.Path());
    ASSERT_EQ(std::vector<std::string>{ "BIG.DAT" }, zeltra.Entries(kFileList));

    zeltra.StartCopy();
    for (const DWORD start = GetTickCount();
         zeltra.Text(kStatusEdit) != "Executing. Press Right Button to Quit." && GetTickCount() - start < 10000;)
        Sleep(20);
    ASSERT_EQ("Executing. Press Right Button to Quit.", zeltra.Text(kStatusEdit));
    ASSERT_TRUE(DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), kFileList), { Wide(source.Path().c_str()) }));
    ASSERT_TRUE(DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), kDestEdit), { WideIn("SUB") }));
    Sleep(300);  // long enough for the window to take both, while the file takes seconds
    EXPECT_EQ("Executing. Press Right Button to Quit.", zeltra.Text(kStatusEdit)) << "still in the run";
    EXPECT_EQ("S:\\", zeltra.Text(kSourceEdit));
    EXPECT_EQ(target.Path(), zeltra.Text(kDestEdit));
    ASSERT_TRUE(zeltra.WaitForIdle());

    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(16u * 1024 * 1024, ReadBytes(target / "BIG.DAT").size());

    // Nothing of the refused drops comes back after the run: a drop after
    // it is taken, and only that one.
    ASSERT_TRUE(DropAndWait(zeltra, kDestEdit, { WideIn("SUB") }, kDestEdit, source / "SUB"));
    EXPECT_EQ("S:\\", zeltra.Text(kSourceEdit));
    EXPECT_EQ(std::vector<std::string>{ "BIG.DAT" }, zeltra.Entries(kFileList));
    EXPECT_TRUE(zeltra.Close());
}

// A prompt's box runs a message loop of its own, which hands the window a
// drop too: dropped while prompt 1 waits, a folder changes neither field
// nor list, and the run ends as the answer says.
TEST_F(DropJourney, ADropWhileAPromptWaitsChangesNothing)
{
    ASSERT_TRUE(CreateDisk("dropfloppy", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "dropfloppy"));
    TempFolder big;
    WriteBytes(big / "BIG.DAT", PatternBytes(2000000, 48));
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, big.Path());
    zeltra.Type(kDestEdit, "A:\\DATA");
    ASSERT_EQ(std::vector<std::string>{ "BIG.DAT" }, zeltra.Entries(kFileList));
    const Lists before = ListsOf(zeltra);
    bool dropped = false;
    std::string sourceMeanwhile, destMeanwhile;
    std::vector<std::string> filesMeanwhile;
    zeltra.Answer({ IDCANCEL }, [&](int) {
        dropped = DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), kFileList), { Wide(source.Path().c_str()) }) &&
                  DropFiles(zeltra.Window(), CentreOf(zeltra.Window(), kDestEdit), { WideIn("SUB") });
        Sleep(300);  // long enough for the box's loop to hand both to the window
        sourceMeanwhile = zeltra.Text(kSourceEdit);
        destMeanwhile = zeltra.Text(kDestEdit);
        filesMeanwhile = zeltra.Entries(kFileList);
    });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_TRUE(dropped);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), KindsOfBoxes(zeltra.Boxes()));
    EXPECT_EQ("Canceled.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(big.Path(), sourceMeanwhile);
    EXPECT_EQ("A:\\DATA", destMeanwhile);
    EXPECT_EQ(before.files, filesMeanwhile);
    EXPECT_EQ(big.Path(), zeltra.Text(kSourceEdit));
    EXPECT_EQ("A:\\DATA", zeltra.Text(kDestEdit));
    EXPECT_EQ(before.files, zeltra.Entries(kFileList));
    EXPECT_EQ(before.folders, zeltra.Entries(kFolderList));
    EXPECT_FALSE(PathExists("A:\\DATA\\BIG.DAT"));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
