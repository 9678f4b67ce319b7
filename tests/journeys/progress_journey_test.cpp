// Long copies watched from outside, from a slow disk (a stick read at
// 4 MiB/s): the caption shows the percent of the file in work and the
// title alone again after; the window answers messages all the while; and
// Close in the middle of a run ends the program once the file in work is
// complete.
#include <gtest/gtest.h>

#include <regex>

#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

const long long kLength = 16 * 1024 * 1024;
const long long kRate = 4 * 1024 * 1024;  // the whole file takes about 4 s
const char kTitle[] = "ZELTRA v.2.7";

std::string CaptionOf(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return Utf8Text(text);
}

// The percent a caption shows for the file `name`, or -1.
int PercentIn(const std::string& caption, const std::string& name)
{
    std::smatch match;
    static const std::regex pattern("([0-9]+)% (.+) - ZELTRA v\\.2\\.7");
    if (!std::regex_match(caption, match, pattern) || match[2] != name)
        return -1;
    return std::stoi(match[1]);
}

// Waits until the caption shows a percent of `name`; false after a minute.
bool WaitForPercent(HWND window, const std::string& name)
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(20)) {
        if (PercentIn(CaptionOf(window), name) >= 0)
            return true;
    }
    return false;
}

TEST(ProgressJourney, ALongCopyShowsItsPercentAndTheWindowKeepsAnswering)
{
    ASSERT_TRUE(CreateSlowDisk("slowstick", "BIG.DAT", kLength, kRate));
    ASSERT_TRUE(InsertDisk('s', "slowstick"));
    TempFolder target;
    ZeltraWindow zeltra;
    const HWND window = zeltra.Window();
    zeltra.Type(kSourceEdit, "S:\\");
    zeltra.Type(kDestEdit, target.Path());
    ASSERT_EQ(std::vector<std::string>{ "BIG.DAT" }, zeltra.Entries(kFileList));
    EXPECT_EQ(kTitle, CaptionOf(window));

    zeltra.StartCopy();
    ASSERT_TRUE(WaitForPercent(window, "BIG.DAT"));
    // While the file is read, the window answers whoever asks, every time:
    // a message from this process, and its status line's text.
    std::vector<int> percents;
    int asked = 0;
    for (int percent; (percent = PercentIn(CaptionOf(window), "BIG.DAT")) >= 0; Sleep(100)) {
        percents.push_back(percent);
        DWORD_PTR result = 0;
        ++asked;
        EXPECT_NE(0, SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result)) << "ask " << asked;
        const std::string status = zeltra.Text(kStatusEdit);
        if (PercentIn(CaptionOf(window), "BIG.DAT") >= 0) {
            EXPECT_EQ("Executing. Press Right Button to Quit.", status);
        }
        EXPECT_FALSE(IsHungAppWindow(window));
    }
    ASSERT_TRUE(zeltra.WaitForIdle());
    EXPECT_GE(asked, 3) << "the copy was watched for a while";
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_LE(percents[i - 1], percents[i]);
    EXPECT_GT(percents.back(), percents.front()) << "the percent moves";

    EXPECT_EQ(kTitle, CaptionOf(window));
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(static_cast<size_t>(kLength), ReadBytes(target / "BIG.DAT").size());
    EXPECT_TRUE(zeltra.Close());
}

// Close during a scripted run of two jobs: the file in work is finished,
// the second job does not run, and the program ends by itself.
TEST(ProgressJourney, CloseDuringARunEndsTheProgramAfterTheFileInWork)
{
    ASSERT_TRUE(CreateSlowDisk("slowclose", "BIG.DAT", kLength, kRate));
    ASSERT_TRUE(InsertDisk('s', "slowclose"));
    TempFolder folder;
    MakeFolder(folder / "small");
    WriteBytes(folder / "small\\later.txt", "the second job");
    WriteBytes(folder / "jobs.ZLT", "/O\r\nS:\\BIG.DAT\r\n" + folder / "first" + "\r\n/O\r\n" + folder / "small" +
                                        "\r\n" + folder / "second" + "\r\n");
    ZeltraWindow zeltra("\"" + folder / "jobs.ZLT" + "\"");
    ASSERT_TRUE(WaitForPercent(zeltra.Window(), "BIG.DAT"));

    PostMessageA(GetDlgItem(zeltra.Window(), IDCANCEL), BM_CLICK, 0, 0);
    Sleep(200);
    EXPECT_TRUE(zeltra.Running()) << "the file in work is finished first";
    for (const DWORD start = GetTickCount(); zeltra.Running() && GetTickCount() - start < 60000;)
        Sleep(50);
    ASSERT_FALSE(zeltra.Running());
    EXPECT_EQ(static_cast<size_t>(kLength), ReadBytes(folder / "first\\BIG.DAT").size());
    EXPECT_FALSE(PathExists(folder / "second\\later.txt"));
    // Nothing but the copy: its work folder went with the run's end.
    EXPECT_EQ(std::vector<std::string>{ "BIG.DAT" }, FolderEntries(folder / "first"));
}

}  // namespace
