// A failure that escapes the run (no step of it turned the failure into a
// result) ends the run as an early end does: the failure is shown, the
// status line says "File I/O Error.", the caption is the idle window's and
// Copy works again.
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "copy_dlg.h"
#include "dialog_driver.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

// The main dialog, whose window part fails once where the test says: it
// runs out of memory as it selects the file in work. The failure reaches
// the run's thread, which then leaves the job runner by it.
class FailingDialog : public CCopyDlg {
public:
    std::atomic<bool> failNextSelection{ false };

protected:
    void SelectEntry(int index) override
    {
        if (failNextSelection.exchange(false))
            throw std::bad_alloc();
        CCopyDlg::SelectEntry(index);
    }
};

class EscapedFailureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }

    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    void Type(int id, const std::string& text) { SetWindowTextW(Item(id), Wide(text).c_str()); }
    std::string Text(HWND window)
    {
        wchar_t buffer[1024] = {};
        GetWindowTextW(window, buffer, 1024);
        return Utf8Text(buffer);
    }
    void ClickCopy()
    {
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDB_COPY)));
    }

    FailingDialog dialog;
};

// The failure comes as the run goes on after prompt 1 was answered: the
// file in work is selected again, and the window has no memory left.
TEST_F(EscapedFailureTest, EndsTheRunAsAnEarlyEndAndCopyWorksAgain)
{
    ASSERT_TRUE(CreateDisk("ef_small", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "ef_small"));
    TempFolder source;
    WriteBytes(source / "BIG.DAT", PatternBytes(static_cast<size_t>(kFloppy)));
    Type(IDE_SOURCE, source.Path());
    Type(IDE_DEST, "A:\\");
    const std::string title = Text(dialog.m_hWnd);

    std::string captionAtPrompt;
    std::vector<SeenBox> seen;
    {
        BoxAnswerer boxes({ IDCANCEL, IDOK }, [&](int index) {
            if (index != 0)
                return;
            captionAtPrompt = Text(dialog.m_hWnd);
            dialog.failNextSelection = true;
        });
        ClickCopy();
        seen = boxes.Seen();
    }
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(PromptKind::FileTooLarge, KindOfBox(seen[0]));
    EXPECT_EQ(L"std::bad_alloc", seen[1].text) << "the failure, shown as the window shows any failure";
    EXPECT_TRUE(seen[1].stopIcon);
    EXPECT_EQ("0% BIG.DAT - " + title, captionAtPrompt);
    EXPECT_EQ(title, Text(dialog.m_hWnd)) << "the caption of the idle window";
    EXPECT_EQ("File I/O Error.", Text(Item(IDE_STATUS)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
    EXPECT_FALSE(PathExists("A:\\BIG.DAT"));

    // The window is idle: the next click runs, and to its end.
    TempFolder roomy;
    Type(IDE_DEST, roomy.Path());
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(Item(IDE_STATUS)));
    EXPECT_EQ(PatternBytes(static_cast<size_t>(kFloppy)), ReadBytes(roomy / "BIG.DAT"));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

}  // namespace
