// Execute and Remove: the job-script association under HKEY_CLASSES_ROOT,
// and the message boxes that report on them.
#include <string>

#include "assoc_dlg.h"
#include "assoc_values.h"
#include "fill_inserts.h"
#include "system_error.h"
#include "ui_language.h"
#include "wide_text.h"

namespace {

// Why a registry call failed, in the user's words where it matters most.
std::wstring ReasonText(LONG error)
{
    if (error == ERROR_ACCESS_DENIED)
        return LoadUiText(IDS_NO_RIGHT);
    const std::wstring words = SystemErrorWords(static_cast<DWORD>(error));
    return words.empty() ? FillInserts(LoadUiText(IDS_ERROR_CODE), { std::to_wstring(error) }) : words;
}

// The failure `whatId` says, the key it happened on, and why.
std::wstring FailureText(UINT whatId, const char* key, LONG error)
{
    return LoadUiText(whatId) + L"\nHKEY_CLASSES_ROOT\\" + WideFromUtf8(key) + L"\n" + ReasonText(error);
}

// Deletes `path` under `root` with every key below it. A key that is not
// there counts as deleted. Returns the system's error code.
LONG DeleteKeyTree(HKEY root, const CString& path)
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExW(root, WideFromUtf8(path).c_str(), 0, KEY_READ, &key);
    if (result == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (result == ERROR_SUCCESS) {
        wchar_t child[256];
        while (result == ERROR_SUCCESS && ::RegEnumKeyW(key, 0, child, 256) == ERROR_SUCCESS)
            result = DeleteKeyTree(root, path + "\\" + Utf8FromWide(child).c_str());
        ::RegCloseKey(key);
        if (result != ERROR_SUCCESS)
            return result;
    }
    result = ::RegDeleteKeyW(root, WideFromUtf8(path).c_str());
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

}  // namespace

int CAssocDlg::SetStringValue(HKEY key, const char* name, const char* text)
{
    const std::wstring wide = WideFromUtf8(text);
    const DWORD size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    const LONG result = ::RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(wide.c_str()), size);
    ::SetLastError(static_cast<DWORD>(result));
    return result == ERROR_SUCCESS ? 1 : 0;
}

int CAssocDlg::AskOkCancel(const wchar_t* text)
{
    return ::MessageBoxW(m_hWnd, text, L"", MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK ? 1 : 0;
}

int CAssocDlg::ShowNotice(const wchar_t* text)
{
    return ::MessageBoxW(m_hWnd, text, L"", MB_OK) == IDOK ? 1 : 0;
}

void CAssocDlg::ShowError(const wchar_t* text)
{
    ::MessageBoxW(m_hWnd, text, L"", MB_OK | MB_ICONSTOP);
}

void CAssocDlg::OnOK()
{
    UpdateData(TRUE);
    const struct {
        const char* key;
        CString value;
    } entries[] = {
        { kScriptExtensionKey, kScriptClassName },
        { kScriptClassKey, kScriptTypeName },
        { kScriptIconKey, ScriptIconValue(m_strExePath) },
        { kScriptCommandKey, ScriptCommandValue(m_strExePath) },
    };
    // Only the machine-wide classes: a per-user copy would hide them from
    // this user and outlive a later Remove, so a refusal is reported instead.
    for (const auto& entry : entries) {
        HKEY key = nullptr;
        LONG result = ::RegCreateKeyW(HKEY_CLASSES_ROOT, WideFromUtf8(entry.key).c_str(), &key);
        if (result == ERROR_SUCCESS) {
            if (!SetStringValue(key, "", entry.value))
                result = static_cast<LONG>(::GetLastError());
            ::RegCloseKey(key);
        }
        if (result != ERROR_SUCCESS) {
            ShowError(FailureText(IDS_REGISTER_FAILED, entry.key, result).c_str());
            return;
        }
    }
    ShowNotice(LoadUiText(IDS_REGISTERED).c_str());
}

void CAssocDlg::OnRemove()
{
    UpdateData(TRUE);
    if (!AskOkCancel(LoadUiText(IDS_ASK_REMOVE).c_str()))
        return;
    for (const char* key : { kScriptClassKey, kScriptExtensionKey }) {
        const LONG result = DeleteKeyTree(HKEY_CLASSES_ROOT, key);
        if (result != ERROR_SUCCESS) {
            ShowError(FailureText(IDS_REMOVE_FAILED, key, result).c_str());
            return;
        }
    }
}
