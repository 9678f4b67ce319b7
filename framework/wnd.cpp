/*
 * Reads a window's text and a list box entry through the wide API and returns them as CString in
 * UTF-8.
 */
#include "wnd.h"

#include <vector>

CString CWnd::GetWindowText() const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0)
        return CString();
    // One slot beyond the length for the terminator; the count actually copied bounds the string,
    // so a failed copy (0) gives an empty text.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    return CString(Utf8FromWide(std::wstring(text.data(), static_cast<size_t>(copied > 0 ? copied : 0))).c_str());
}

void CListBox::GetText(int index, CString& text) const
{
    const int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    // An index out of range answers LB_ERR, and the text is then emptied rather than left as it
    // was.
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    std::vector<wchar_t> wide(static_cast<size_t>(length) + 1);
    const int copied = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.data())));
    text = Utf8FromWide(std::wstring(wide.data(), static_cast<size_t>(copied > 0 ? copied : 0))).c_str();
}
