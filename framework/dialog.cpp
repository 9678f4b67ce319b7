/*
 * Runs dialog templates, taking the translated template from FindUiDialog when there is one and
 * otherwise the resource of the same id. One static procedure routes every window message to the
 * object stored with the window. Dispatch tries the message map first, then the default OK and
 * Cancel handling, then the application. UpdateData counts nested exchanges so that the
 * notifications controls raise meanwhile are dropped.
 */
#include "dialog.h"

#include <exception>

#include "app.h"
#include "ddx.h"
#include "ui_language.h"
#include "wide_text.h"

namespace {
const UINT kHelpCommand = 57670;  // the framework's standard Help command
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    // A modal dialog's window is ended by its modal loop, not destroyed here.
    if (m_hWnd && !m_modal)
        ::DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DoModal()
{
    // Set before the window exists, so that EndDialog, reached from the dialog's own handlers,
    // takes the modal path.
    m_modal = true;
    const HWND owner = m_parent ? m_parent->m_hWnd : nullptr;
    const HINSTANCE instance = AfxGetInstanceHandle();
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const DLGTEMPLATE* translated = FindUiDialog(m_templateId);
    const INT_PTR result =
        translated ? ::DialogBoxIndirectParamW(instance, translated, owner, DialogProc, self)
                   : ::DialogBoxParamW(instance, MAKEINTRESOURCEW(m_templateId), owner, DialogProc, self);
    // The window is gone once the modal loop returns; clearing the handle keeps the destructor and
    // DestroyWindow from touching it.
    m_hWnd = nullptr;
    m_modal = false;
    return result;
}

bool CDialog::Create()
{
    const HWND owner = m_parent ? m_parent->m_hWnd : nullptr;
    const HINSTANCE instance = AfxGetInstanceHandle();
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const DLGTEMPLATE* translated = FindUiDialog(m_templateId);
    const HWND made = translated
                          ? ::CreateDialogIndirectParamW(instance, translated, owner, DialogProc, self)
                          : ::CreateDialogParamW(instance, MAKEINTRESOURCEW(m_templateId), owner, DialogProc, self);
    return made != nullptr;
}

void CDialog::DestroyWindow()
{
    if (m_hWnd && !m_modal) {
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

void CDialog::EndDialog(int result)
{
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        DestroyWindow();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    // A counter rather than a flag, so an exchange started inside another keeps notifications
    // ignored until the outer one ends. The catch restores the count before passing the exception
    // on.
    ++m_exchangeDepth;
    try {
        DoDataExchange(&dx);
    } catch (...) {
        --m_exchangeDepth;
        throw;
    }
    --m_exchangeDepth;
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnPaint()
{
    PAINTSTRUCT paint;
    ::BeginPaint(m_hWnd, &paint);
    ::EndPaint(m_hWnd, &paint);
}

void CDialog::PaintMinimisedIcon(HICON icon)
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    // Centring rounds up: a client area 37 wide and an icon 32 wide give x = (37 - 32 + 1) / 2 =
    // 3.
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc, x, y, icon);
    ::EndPaint(m_hWnd, &paint);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog* dialog = nullptr;
    // The object pointer arrives only with WM_INITDIALOG and is kept in the window's user slot for
    // every later message. Messages that come before it find no object and get the default
    // handling.
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->m_hWnd = hwnd;
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    } else {
        dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    if (!dialog)
        return FALSE;
    // No exception may cross into the system's dialog code.
    try {
        bool handled = false;
        const INT_PTR result = dialog->Dispatch(message, wParam, lParam, &handled);
        // After the last message the slot is emptied, so any later message gets the default
        // handling and the object no longer holds a dead handle.
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
            dialog->m_hWnd = nullptr;
        }
        // These two messages return their result directly from the dialog procedure. For all other
        // handled messages the result goes into DWLP_MSGRESULT and the procedure returns TRUE.
        if (handled && (message == WM_INITDIALOG || message == WM_QUERYDRAGICON))
            return result;
        if (handled)
            ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
        return handled ? TRUE : FALSE;
    } catch (const std::exception& e) {
        ::MessageBoxW(hwnd, WideFromUtf8(e.what()).c_str(), nullptr, MB_OK | MB_ICONSTOP);
    } catch (...) {
        ::MessageBoxW(hwnd, L"Unexpected error.", nullptr, MB_OK | MB_ICONSTOP);
    }
    // A message whose handler failed, with the error shown to the user, counts as handled.
    return TRUE;
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        const bool fromControl = lParam != 0;
        // Control notifications raised while UpdateData sets controls are dropped; menu and
        // accelerator commands, which come with no control handle, still pass.
        if (fromControl && IsExchangingData())
            return 0;
        if (OnCmdMsg(id, code))
            return 0;
        if (code == BN_CLICKED && id == IDOK) {
            OnOK();
            return 0;
        }
        if (code == BN_CLICKED && id == IDCANCEL) {
            OnCancel();
            return 0;
        }
        // Commands that nothing in the dialog binds go to the application's message map last.
        if (CWinApp* app = AfxGetApp()) {
            if (app->OnCmdMsg(id, code))
                return 0;
        }
        *handled = false;
        return 0;
    }
    case WM_HELP:
        if (CWinApp* app = AfxGetApp())
            app->OnCmdMsg(kHelpCommand, 0);
        return TRUE;
    case WM_PAINT:
    case WM_QUERYDRAGICON: {
        const MessageMapEntry* entry = FindEntry(message, 0, 0);
        if (entry && entry->onVoid) {
            (this->*entry->onVoid)();
            return 0;
        }
        if (entry && entry->onCursor)
            return reinterpret_cast<INT_PTR>((this->*entry->onCursor)());
        break;
    }
    case WM_DROPFILES: {
        const MessageMapEntry* entry = FindEntry(message, 0, 0);
        if (entry && entry->onDrop) {
            (this->*entry->onDrop)(reinterpret_cast<HDROP>(wParam));
            return 0;
        }
        break;
    }
    default: {
        // Registered messages are numbered from 0xC000 on.
        const MessageMapEntry* entry = message >= 0xC000 ? FindEntry(message, 0, 0) : nullptr;
        if (entry && entry->onMessage)
            return (this->*entry->onMessage)(wParam, lParam);
        INT_PTR result = 0;
        if (OnOtherMessage(message, wParam, lParam, &result))
            return result;
        break;
    }
    }
    *handled = false;
    return 0;
}

bool CDialog::OnOtherMessage(UINT, WPARAM, LPARAM, INT_PTR*)
{
    return false;
}
