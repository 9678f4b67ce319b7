// Times one refresh of the source lists for each folder named on the
// command line, next to the bare directory searches that refresh needs.
//   browse_bench FOLDER...
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "copy_dlg.h"

namespace {

// The dialog loads its icon through the application object.
CWinApp g_benchApp;

const int kRuns = 5;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What a refresh of a folder path searches for: the folder itself (the
// folder test) and every entry inside it (the listing).
double BareSearches(const std::string& folder, int* entries)
{
    const Clock::time_point start = Clock::now();
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(folder.c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    *entries = 0;
    search = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            ++*entries;
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    return Since(start);
}

// One refresh as a keystroke runs it; `fromFull` starts with the lists
// still holding the same folder, so that emptying them is timed too.
double Refresh(HWND edit, const std::string& folder, bool fromFull)
{
    SetWindowTextA(edit, fromFull ? folder.c_str() : "");
    const std::string typed = folder + (fromFull ? "\\" : "");
    const Clock::time_point start = Clock::now();
    SetWindowTextA(edit, typed.c_str());
    return Since(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: browse_bench FOLDER...\n");
        return 2;
    }
    CCopyDlg dialog;
    if (!dialog.Create()) {
        std::fprintf(stderr, "cannot create the main dialog\n");
        return 1;
    }
    SetWindowTextA(GetDlgItem(dialog.m_hWnd, IDE_DEST), "A:\\");
    const HWND edit = GetDlgItem(dialog.m_hWnd, IDE_SOURCE);

    std::printf("%9s %8s %8s %14s %8s %7s %18s\n", "entries", "files", "folders", "bare searches", "refresh",
                "ratio", "refresh over full");
    for (int i = 1; i < argc; ++i) {
        const std::string folder = argv[i];
        std::vector<double> bare, refresh, refreshFull;
        int entries = 0;
        Refresh(edit, folder, false);  // warms the file system's caches
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(BareSearches(folder, &entries));
            refresh.push_back(Refresh(edit, folder, false));
            refreshFull.push_back(Refresh(edit, folder, true));
        }
        const LRESULT files = SendMessageA(GetDlgItem(dialog.m_hWnd, IDL_FILES), LB_GETCOUNT, 0, 0);
        const LRESULT folders = SendMessageA(GetDlgItem(dialog.m_hWnd, IDL_FOLDERS), LB_GETCOUNT, 0, 0);
        const double bareMs = Median(bare);
        const double refreshMs = Median(refresh);
        std::printf("%9d %8ld %8ld %11.1f ms %5.1f ms %6.2fx %15.1f ms\n", entries, static_cast<long>(files),
                    static_cast<long>(folders), bareMs, refreshMs, refreshMs / bareMs, Median(refreshFull));
        std::fflush(stdout);
    }
    dialog.DestroyWindow();
    return 0;
}
