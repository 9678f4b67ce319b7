// The main dialog created in the test process, driven as a person drives
// it: paths typed into the edits (UTF-8), Copy clicked, prompts answered.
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

// The three lines of a split-information file that name the set (the
// checksum lines after them are checked where divisions are).
inline std::string FirstThreeLines(const std::string& text)
{
    size_t end = 0;
    for (int line = 0; line < 3 && end != std::string::npos; ++line) {
        end = text.find('\n', end);
        if (end != std::string::npos)
            ++end;
    }
    return end == std::string::npos ? text : text.substr(0, end);
}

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
    void Type(int id, const std::string& text) { SetWindowTextW(Item(id), Wide(text).c_str()); }
    void SetCheck(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    std::string Text(int id)
    {
        wchar_t buffer[1024] = {};
        GetWindowTextW(Item(id), buffer, 1024);
        return Utf8Text(buffer);
    }
    void ClickCopy()
    {
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDB_COPY)));
    }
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
