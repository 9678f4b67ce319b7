// Times the whole-file copy on one large file and on many small files, and
// a Newer Only run over the small files when every copy is up to date, and
// 4,096 free-space queries (one per block of a 256 MiB file).
//   file_copy_bench SOURCE DEST
// SOURCE holds BIG.BIN and a folder SMALL; DEST must not exist yet. Prints
// one line per case: "case seconds bytes files failures".
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "copy_dlg.h"
#include "copy_engine.h"
#include "disk_measures.h"

namespace {

// The dialog loads its icon through the application object.
CWinApp g_benchApp;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

void Report(const char* name, double seconds, long long bytes, size_t files, int failures)
{
    std::printf("%s %.4f %lld %zu %d\n", name, seconds, bytes, files, failures);
    std::fflush(stdout);
}

// Copies every named file of `from` into `to`; returns the failures.
int CopyAll(CopyEngine& engine, const std::string& from, const std::string& to, const std::vector<std::string>& names)
{
    int failures = 0;
    for (const std::string& name : names)
        failures += engine.CopyOneFile((from + "\\" + name).c_str(), (to + "\\" + name).c_str()) != 0;
    return failures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_copy_bench SOURCE DEST\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string dest = argv[2];
    CCopyDlg dialog;
    if (!dialog.Create()) {
        std::fprintf(stderr, "cannot create the dialog\n");
        return 1;
    }
    CopyEngine engine(dialog);
    engine.StartJob(dest.c_str(), false);
    CreateDirectoryA(dest.c_str(), nullptr);
    CreateDirectoryA((dest + "\\SMALL").c_str(), nullptr);

    const long long bigLength = GetFileLength((source + "\\BIG.BIN").c_str());
    Clock::time_point start = Clock::now();
    const int bigFailed = engine.CopyOneFile((source + "\\BIG.BIN").c_str(), (dest + "\\BIG.BIN").c_str()) != 0;
    Report("big", SecondsSince(start), bigLength, 1, bigFailed);

    const std::vector<std::string> names = FileNames(source + "\\SMALL");
    long long smallBytes = 0;
    for (const std::string& name : names)
        smallBytes += GetFileLength((source + "\\SMALL\\" + name).c_str());
    start = Clock::now();
    int failures = CopyAll(engine, source + "\\SMALL", dest + "\\SMALL", names);
    Report("small", SecondsSince(start), smallBytes, names.size(), failures);

    engine.StartJob(dest.c_str(), true);
    start = Clock::now();
    failures = CopyAll(engine, source + "\\SMALL", dest + "\\SMALL", names);
    Report("uptodate", SecondsSince(start), smallBytes, names.size(), failures);

    // The free-space query the copy makes after every block, on its own.
    const int queries = 4096;
    start = Clock::now();
    long long sum = 0;
    for (int i = 0; i < queries; ++i)
        sum += GetFreeBytes((dest + "\\BIG.BIN").c_str()) > 0;
    Report("freequery", SecondsSince(start), 0, queries, sum == queries ? 0 : 1);

    dialog.DestroyWindow();
    return 0;
}
