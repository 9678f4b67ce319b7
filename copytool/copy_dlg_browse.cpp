// Path browsing: the source refresh, the path tests and list navigation.
#include <cstring>

#include "copy_dlg.h"
#include "directory_search.h"
#include "mbcs_text.h"
#include "path_split.h"
#include "path_tests.h"
#include "wide_text.h"
#include "work_names.h"

namespace {

// Longest source text every branch of the refresh holds: a 256-byte buffer
// with room for a backslash and "*.*" after it.
const int kMaxSourceText = 251;

// The last character of a path, by whole characters: a path that ends in
// 表 (0x95 0x5C) does not end in a backslash.
char LastChar(const char* text)
{
    return LastCharMb(text, static_cast<int>(std::strlen(text)));
}

CString DriveAndFolder(const char* path)
{
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

// Fills a list with its names without redrawing it for each one.
class ListFiller {
public:
    explicit ListFiller(CListBox& list) : m_list(list) { m_list.SetRedraw(FALSE); }
    ~ListFiller()
    {
        m_list.SetRedraw(TRUE);
        ::InvalidateRect(m_list.m_hWnd, nullptr, TRUE);
    }

private:
    CListBox& m_list;
};

}  // namespace

std::wstring CCopyDlg::ExactFileName(int entry) const
{
    const DWORD_PTR number = m_listFiles.GetItemData(entry);
    if (number >= 1 && number <= m_listedFiles.size())
        return m_listedFiles[number - 1].name;
    CString name;
    m_listFiles.GetText(entry, name);
    return WideFromAnsi(name);
}

void CCopyDlg::EnableCopyIfReady()
{
    m_btnCopy.EnableWindow(m_listFiles.GetCount() > 0 && !m_strDest.IsEmpty());
}

void CCopyDlg::OnChangeSource()
{
    UpdateData(TRUE);
    CListBox folderList;
    folderList.m_hWnd = ::GetDlgItem(m_hWnd, IDL_FOLDERS);
    m_listFiles.ResetContent();
    m_listedFiles.clear();
    folderList.ResetContent();

    if (m_strSource.GetLength() > kMaxSourceText) {
        m_btnCopy.EnableWindow(FALSE);
        return;
    }
    const CString path = m_strSource;
    const int length = path.GetLength();
    const char last = LastChar(path);

    CString mask;
    CString sourceDir;
    bool folderCase = false;
    if (IsFolder(path)) {
        folderCase = true;
        if ((length == 2 && last == ':') || last == '\\') {
            mask = path + "*.*";
            sourceDir = path;
        } else if (last == '*' || last == '?' || last == '.') {
            mask = path;
            sourceDir = DriveAndFolder(path);
        } else {
            mask = path + "\\*.*";
            sourceDir = path + "\\";
        }
    } else if (IsFile(path)) {
        mask = path;
        sourceDir = DriveAndFolder(path);
    } else {
        m_btnCopy.EnableWindow(FALSE);
        return;
    }
    std::strncpy(m_szSourceDir, sourceDir, sizeof m_szSourceDir - 1);
    m_szSourceDir[sizeof m_szSourceDir - 1] = '\0';

    DirectorySearch search;
    if (!search.First(mask)) {
        m_btnCopy.EnableWindow(FALSE);
        return;
    }
    {
        ListFiller fileFiller(m_listFiles);
        ListFiller folderFiller(folderList);
        do {
            // The program's own work folder, left by a run that was cut off,
            // is no folder of the user's.
            if (search.IsFolder() && IsWorkFolderName(search.ExactName()))
                continue;
            if (folderCase && search.IsFolder()) {
                folderList.InsertString(-1, search.Name());
            } else {
                const int entry = m_listFiles.InsertString(-1, search.Name());
                m_listedFiles.push_back({ search.ExactName(), FolderSnapshot::Entry::Of(search.Data()) });
                m_listFiles.SetItemData(entry, m_listedFiles.size());  // 0 is no entry
            }
        } while (search.Next());
    }
    search.Close();
    m_listFiles.SetCurSel(0);
    EnableCopyIfReady();
}

void CCopyDlg::OnChangeDest()
{
    UpdateData(TRUE);
    EnableCopyIfReady();
    m_strStatus.Empty();
    UpdateData(FALSE);
}

void CCopyDlg::OnDblclkFolderList()
{
    UpdateData(TRUE);
    NavigateToEntry(m_strFolder);
}

void CCopyDlg::OnDblclkFileList()
{
    UpdateData(TRUE);
    NavigateToEntry(m_strSourceFile);
}

void CCopyDlg::NavigateToEntry(const CString& name)
{
    int cut = m_strSource.ReverseFind('\\');
    if (cut < 0)
        cut = m_strSource.ReverseFind(':');
    m_strSource = cut < 0 ? CString() : m_strSource.Left(cut + 1);
    m_strSource += name;
    const char last = LastChar(m_strSource);
    if (IsFolder(m_strSource) && last != '\\' && last != ':')
        m_strSource += '\\';
    UpdateData(FALSE);
    OnChangeSource();
    m_editSource.SetFocus();
    m_editSource.SetSel(0, -1);
    m_editSource.SetSel(-1, -1);
}
