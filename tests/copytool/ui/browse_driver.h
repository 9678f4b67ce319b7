// The main dialog in this process, driven as the user drives its browsing:
// text typed into the path edits (which raises EN_CHANGE), double-clicks on
// list entries, and the controls read back. Texts are UTF-8, given and read
// in UTF-16, so that any name reads exactly.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "copy_dlg.h"
#include "source_listing.h"
#include "test_text.h"

class BrowsingDialog {
public:
    BrowsingDialog() { m_created = dialog.Create(); }
    ~BrowsingDialog() { dialog.DestroyWindow(); }
    BrowsingDialog(const BrowsingDialog&) = delete;
    BrowsingDialog& operator=(const BrowsingDialog&) = delete;

    bool Created() const { return m_created; }
    HWND Item(int id) const { return GetDlgItem(dialog.m_hWnd, id); }

    void TypeSource(const std::string& text) { SetWindowTextW(Item(IDE_SOURCE), Wide(text).c_str()); }
    void TypeDest(const std::string& text) { SetWindowTextW(Item(IDE_DEST), Wide(text).c_str()); }

    std::string Text(int id) const
    {
        std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(Item(id))) + 2);
        GetWindowTextW(Item(id), buffer.data(), static_cast<int>(buffer.size()));
        return Utf8Text(buffer.data());
    }

    std::vector<std::string> Entries(int listId) const
    {
        std::vector<std::string> entries;
        const int count = static_cast<int>(SendMessageW(Item(listId), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::vector<wchar_t> buffer(static_cast<size_t>(SendMessageW(Item(listId), LB_GETTEXTLEN, i, 0)) + 1);
            SendMessageW(Item(listId), LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
            entries.push_back(Utf8Text(buffer.data()));
        }
        return entries;
    }
    std::vector<std::string> Files() const { return Entries(IDL_FILES); }
    std::vector<std::string> Folders() const { return Entries(IDL_FOLDERS); }
    int Selection(int listId) const { return static_cast<int>(SendMessageW(Item(listId), LB_GETCURSEL, 0, 0)); }
    bool CopyEnabled() const { return IsWindowEnabled(Item(IDB_COPY)) != FALSE; }
    // The folder prefix of the names the source text lists.
    std::string SourceDir() const { return ListSource(Text(IDE_SOURCE).c_str()).sourceDir; }

    // Selects the entry named `name` (none when empty) and double-clicks it.
    void DoubleClick(int listId, const std::string& name)
    {
        int index = -1;
        if (!name.empty()) {
            const std::wstring wide = Wide(name);
            index = static_cast<int>(SendMessageW(Item(listId), LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(wide.c_str())));
            if (index < 0)
                return;  // the caller's check of the source text then fails
        }
        SendMessageW(Item(listId), LB_SETCURSEL, index, 0);
        SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(Item(listId)));
    }

    CCopyDlg dialog;

private:
    bool m_created = false;
};

// The names a directory search yields for `pattern`, in its order, split
// into folders and others as the search's folder bit says.
struct SearchResult {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> all;
};

inline SearchResult SearchNames(const std::string& pattern)
{
    SearchResult result;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return result;
    do {
        const std::string name = Utf8Text(entry.cFileName);
        result.all.push_back(name);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            result.folders.push_back(name);
        else
            result.files.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return result;
}
