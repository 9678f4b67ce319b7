// Path browsing: the source listing shown, and list navigation.
#include <cstring>

#include "copy_dlg.h"
#include "mbcs_text.h"
#include "path_tests.h"

namespace {

// The last character of a path, by whole characters: a path that ends in
// 表 (0x95 0x5C) does not end in a backslash.
char LastChar(const char* text)
{
    return LastCharMb(text, static_cast<int>(std::strlen(text)));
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

void CCopyDlg::EnableCopyIfReady()
{
    // Copy stays disabled while a run works, whatever it lists.
    if (m_host.Running())
        return;
    m_btnCopy.EnableWindow(m_listFiles.GetCount() > 0 && !m_strDest.IsEmpty());
}

void CCopyDlg::OnChangeSource()
{
    UpdateData(TRUE);
    // Listed straight into the dialog's own listing: a keystroke costs one listing.
    m_listing = ListSource(m_strSource);
    FillLists(m_listing);
}

void CCopyDlg::FillLists(const SourceListing& listing)
{
    CListBox folderList;
    folderList.m_hWnd = ::GetDlgItem(m_hWnd, IDL_FOLDERS);
    m_listFiles.ResetContent();
    folderList.ResetContent();
    if (!listing.listed) {
        m_btnCopy.EnableWindow(FALSE);
        return;
    }
    {
        ListFiller fileFiller(m_listFiles);
        ListFiller folderFiller(folderList);
        for (const std::string& folder : listing.folders)
            folderList.InsertString(-1, folder.c_str());
        for (const SourceListing::File& file : listing.files)
            m_listFiles.InsertString(-1, file.name.c_str());
    }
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
