// The main dialog created in the test process, driven as a person drives
// it: paths typed into the edits, Copy clicked, prompts answered.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "copy_dlg.h"
#include "dialog_driver.h"
#include "temp_folder.h"
#include "volumes.h"

// What a dividing copy writes on an empty 1.44 MB disk: 22 blocks of 65,535
// bytes, then the room left, which ends in the middle of a cluster. The
// disk then has exactly two clusters free.
const long long kFullDiskPiece = 22 * 65535 + 24576;
// The last-write time DivideOntoDisks gives the divided file.
const long long kDividedFileTime = 1300000000;

class CopyCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        Answer({});  // a box nobody expects is cancelled, never left waiting
    }
    void TearDown() override
    {
        m_answerer.reset();
        dialog.DestroyWindow();
    }

    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    // Typing into an edit raises its change notification, as a keystroke does.
    void Type(int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); }
    void SetCheck(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    std::string Text(int id)
    {
        char buffer[1024] = {};
        GetWindowTextA(Item(id), buffer, sizeof buffer);
        return buffer;
    }
    void ClickCopy()
    {
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDB_COPY)));
    }
    // Divides `content`, saved as `name` in `source`, across disks `disk`1..n
    // (created here) into A:\DATA, changing the disk at every prompt.
    void DivideOntoDisks(const TempFolder& source, const std::string& name, const std::string& content,
                         const std::string& disk, int disks);
    // From now on, message boxes are answered with `answers` in turn (Cancel after them).
    void Answer(std::vector<int> answers, std::function<void(int)> beforeAnswer = {})
    {
        m_answerer.reset();
        m_answerer.reset(new BoxAnswerer(std::move(answers), std::move(beforeAnswer)));
    }
    BoxAnswerer& Boxes() { return *m_answerer; }

    CCopyDlg dialog;

private:
    std::unique_ptr<BoxAnswerer> m_answerer;
};

inline void CopyCommandTest::DivideOntoDisks(const TempFolder& source, const std::string& name, const std::string& content,
                                             const std::string& disk, int disks)
{
    WriteBytes(source / name, content);
    SetLastWriteSeconds(source / name, kDividedFileTime);
    for (int d = 1; d <= disks; ++d)
        ASSERT_TRUE(CreateDisk(disk + std::to_string(d), kFloppy));
    ASSERT_TRUE(InsertDisk('a', disk + "1"));
    MakeFolder("A:\\DATA");
    Answer(std::vector<int>(static_cast<size_t>(disks), IDOK), [disk](int index) {
        if (index > 0) {
            EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 1)));
        }
    });
    Type(IDE_SOURCE, source / name);
    Type(IDE_DEST, "A:\\DATA");
    ClickCopy();
    ASSERT_EQ("Copy Finished.", Text(IDE_STATUS));
    ASSERT_EQ(static_cast<size_t>(disks), Boxes().Count());
    ASSERT_TRUE(InsertDisk('a', disk + "1"));
    Answer({});
}
