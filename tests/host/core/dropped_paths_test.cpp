// The path a drop from Explorer gives: one name itself, several names of
// one folder that folder, roots kept listable (a drive's or a share's
// root keeps its backslash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dropped_paths.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(DroppedPathsHostTest, DroppedSource)
{
    struct Case {
        std::vector<std::wstring> names;
        std::wstring source;
    };
    const Case cases[] = {
        { { L"C:\\DATA" }, L"C:\\DATA" },  // a folder: the folder
        { { L"C:\\DATA\\ONE.TXT" }, L"C:\\DATA\\ONE.TXT" },  // one file: the file
        { { L"D:\\" }, L"D:\\" },  // a drive from "This PC"
        { { L"C:\\DATA\\ONE.TXT", L"C:\\DATA\\TWO.TXT", L"C:\\DATA\\SUB" }, L"C:\\DATA" },
        { { L"C:\\ONE.TXT", L"C:\\TWO.TXT" }, L"C:\\" },
        { { L"\\\\host\\share\\ONE.TXT", L"\\\\host\\share\\TWO.TXT" }, L"\\\\host\\share\\" },
        { { L"\\\\host\\share\\DIR\\ONE.TXT", L"\\\\host\\share\\DIR\\TWO.TXT" }, L"\\\\host\\share\\DIR" },
        // Names of different folders (a search's results): nothing.
        { { L"C:\\DATA\\ONE.TXT", L"C:\\OTHER\\TWO.TXT" }, L"" },
        { { L"C:\\DATA\\ONE.TXT", L"C:\\DATA\\SUB\\TWO.TXT" }, L"" },
        { { L"C:\\", L"D:\\" }, L"" },
        { {}, L"" },
    };
    for (const Case& c : cases) {
        std::string names;
        for (const std::wstring& name : c.names)
            names += Narrow(name) + " ";
        EXPECT_EQ(Narrow(c.source), Narrow(DroppedSource(c.names))) << names;
    }
}

TEST(DroppedPathsHostTest, FolderOf)
{
    EXPECT_EQ("C:\\DATA", Narrow(FolderOf(L"C:\\DATA\\SUB")));
    EXPECT_EQ("C:\\", Narrow(FolderOf(L"C:\\DATA")));
    EXPECT_EQ("", Narrow(FolderOf(L"C:\\")));  // a root has no folder
    EXPECT_EQ("", Narrow(FolderOf(L"NAME")));
    EXPECT_EQ("\\\\host\\share\\", Narrow(FolderOf(L"\\\\host\\share\\NAME")));
}

}  // namespace
