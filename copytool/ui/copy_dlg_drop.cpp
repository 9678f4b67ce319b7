// Files dropped from Explorer: a drop on the destination field fills it
// with the folder dropped; a drop anywhere else fills the source path, as
// if typed, so the lists follow. Nothing is taken while a run works.
#include <string>
#include <vector>

#include "copy_dlg.h"
#include "dropped_paths.h"
#include "wide_text.h"

namespace {

// A window that runs elevated gets a drop from Explorer (of lower
// integrity) only when it lets through the drop and the two messages
// that carry the dropped names across.
const UINT kCopyGlobalDataMessage = 0x0049;

std::vector<std::wstring> DroppedNames(HDROP drop)
{
    std::vector<std::wstring> names;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        ::DragQueryFileW(drop, i, &name[0], length + 1);
        name.resize(length);
        names.push_back(name);
    }
    return names;
}

// The destination of a drop: one folder.
std::wstring DroppedDestination(const std::vector<std::wstring>& names)
{
    if (names.size() != 1)
        return std::wstring();
    const DWORD attributes = ::GetFileAttributesW(names[0].c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::wstring();
    return names[0];
}

}  // namespace

void CCopyDlg::AcceptDroppedFiles()
{
    for (UINT message : { static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalDataMessage })
        ::ChangeWindowMessageFilterEx(m_hWnd, message, MSGFLT_ALLOW, nullptr);
    ::DragAcceptFiles(m_hWnd, TRUE);
}

void CCopyDlg::OnDropFiles(HDROP drop)
{
    POINT point = {};
    ::DragQueryPoint(drop, &point);
    const std::vector<std::wstring> names = DroppedNames(drop);
    ::DragFinish(drop);
    // A prompt's box also hands the window a drop while the run waits.
    if (m_host.Running())
        return;

    RECT destRect = {};
    const HWND dest = ::GetDlgItem(m_hWnd, IDE_DEST);
    ::GetWindowRect(dest, &destRect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&destRect), 2);
    const bool onDest = ::PtInRect(&destRect, point) != FALSE;

    const std::wstring path = onDest ? DroppedDestination(names) : DroppedSource(names);
    if (path.empty())
        return;
    // Set as typed: the field's change notification runs its handler.
    CEdit field;
    field.m_hWnd = onDest ? dest : m_editSource.m_hWnd;
    field.SetWindowText(Utf8FromWide(path).c_str());
    field.SetSel(-1, -1);
}
