// Dividing-copy throughput: a file of 16, 32 and 64 MiB divided across
// 16 MiB disks, with the disk changed at every prompt, beside a whole-file
// copy of the same file to one roomy disk. Prints a table; asserts nothing
// about speed. Run by divide_bench.sh, never by ctest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "copy_dlg.h"
#include "dialog_driver.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

const long long kMiB = 1024 * 1024;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Bench : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }
    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    void Type(int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); }
    void ClickCopy()
    {
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDB_COPY)));
    }
    std::string Status()
    {
        char text[256] = {};
        GetWindowTextA(Item(IDE_STATUS), text, sizeof text);
        return text;
    }
    CCopyDlg dialog;
};

TEST_F(Bench, DivideAcrossSixteenMebibyteDisks)
{
    TempFolder source;
    std::printf("%-10s %6s %10s %10s %10s %12s %12s\n", "size", "disks", "divide s", "whole s", "changes s",
                "divide MB/s", "whole MB/s");
    for (long long size : { 16 * kMiB, 32 * kMiB, 64 * kMiB }) {
        WriteBytes(source / "BIG.BIN", PatternBytes(static_cast<size_t>(size)));
        const int disks = static_cast<int>(size / (16 * kMiB)) + 1;
        for (int d = 1; d <= disks; ++d)
            ASSERT_TRUE(CreateDisk("bench" + std::to_string(d), 16 * kMiB));
        ASSERT_TRUE(InsertDisk('a', "bench1"));

        // Time spent changing disks (a Unix mount per change) is measured
        // apart, so the figure for the copy itself can be told from it.
        double changing = 0;
        BoxAnswerer answerer(std::vector<int>(static_cast<size_t>(disks), IDOK), [&](int index) {
            if (index > 0)
                changing += SecondsOf([&] { EXPECT_TRUE(InsertDisk('a', "bench" + std::to_string(index + 1))); });
        });
        Type(IDE_SOURCE, source / "BIG.BIN");
        Type(IDE_DEST, "A:\\");
        const double divide = SecondsOf([&] { ClickCopy(); });
        ASSERT_EQ("Copy Finished.", Status());

        ASSERT_TRUE(CreateDisk("benchroomy", 4 * size));
        ASSERT_TRUE(InsertDisk('a', "benchroomy"));
        SendMessageA(GetDlgItem(dialog.m_hWnd, IDX_NEWER_ONLY), BM_SETCHECK, BST_UNCHECKED, 0);
        Type(IDE_DEST, "B:\\");
        Type(IDE_DEST, "A:\\");
        const double whole = SecondsOf([&] { ClickCopy(); });
        ASSERT_EQ("Copy Finished.", Status());

        const double mb = static_cast<double>(size) / 1e6;
        std::printf("%-10s %6d %10.3f %10.3f %10.3f %12.1f %12.1f\n",
                    (std::to_string(size / kMiB) + " MiB").c_str(), disks, divide, whole, changing,
                    mb / (divide - changing), mb / whole);
    }
}

}  // namespace
