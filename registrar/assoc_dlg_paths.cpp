// Path completion: the list of directory entries that begin with the typed
// path, completing the path by a double-click, and the folder test.
#include <cstring>

#include "assoc_dlg.h"
#include "directory_search.h"
#include "mbcs_text.h"
#include "wide_text.h"

namespace {

// The search pattern and the tested path go through 512-byte buffers (of
// the code page's bytes); a longer text matches nothing.
const int kPathBuffer = 512;

bool FitsPathBuffer(const CString& text)
{
    return AnsiLength(text.str()) < static_cast<size_t>(kPathBuffer);
}

// The last character by whole characters.
char LastChar(const CString& text)
{
    return LastCharMb(text, text.GetLength());
}

}  // namespace

int CAssocDlg::IsFolder(const char* path)
{
    const CString text(path);
    if (!FitsPathBuffer(text))
        return 0;
    const int length = text.GetLength();
    if (length == 2 && text[1] == ':')
        return 1;
    if (length == 3 && text[1] == ':' && text[2] == '\\')
        return 1;
    DirectorySearch search;
    return search.First(text) && search.IsFolder() ? 1 : 0;
}

void CAssocDlg::OnChangeExePath()
{
    UpdateData(TRUE);
    m_listEntries.ResetContent();
    const CString pattern = m_strExePath + "*";
    if (!FitsPathBuffer(pattern))
        return;
    DirectorySearch search;
    if (!search.First(pattern))
        return;
    // Inserted, not added: the entries keep the order of the search although
    // the list carries the sort style. One redraw for the whole list.
    m_listEntries.SetRedraw(FALSE);
    do {
        m_listEntries.InsertString(-1, search.Name());
    } while (search.Next());
    m_listEntries.SetRedraw(TRUE);
    ::InvalidateRect(m_listEntries.m_hWnd, nullptr, TRUE);
    search.Close();
    UpdateData(FALSE);
}

void CAssocDlg::OnDblclkEntries()
{
    UpdateData(TRUE);
    int cut = m_strExePath.ReverseFind('\\');
    if (cut < 0)
        cut = m_strExePath.ReverseFind(':');
    m_strExePath = cut < 0 ? CString() : m_strExePath.Left(cut + 1);
    m_strExePath += m_strListEntry;
    const char last = LastChar(m_strExePath);
    if (IsFolder(m_strExePath) && last != '\\' && last != ':')
        m_strExePath += '\\';
    UpdateData(FALSE);
    OnChangeExePath();

    // The caret goes to the end of the completed text, in view.
    m_editExePath.SetFocus();
    m_editExePath.SetSel(0, -1);
    m_editExePath.SetSel(-1, -1);
}
