// The dialog as the copy engine's operator: every question and error box,
// a message box owned by the dialog. The prompts' fixed texts are
// UTF-16, so they read the same whatever the ANSI code page; only the piece
// names of kinds 3 and 8 are 8-bit text and are converted.
#include <string>

#include "copy_dlg.h"
#include "wide_text.h"

namespace {

struct Prompt {
    const wchar_t* text;
    UINT style;
};

const UINT kQuestion = MB_OKCANCEL | MB_ICONEXCLAMATION;
const UINT kStop = MB_OK | MB_ICONSTOP;

// Kind 1's text is in three parts around its two numbers.
const wchar_t kFileSizeHead[] = L"ファイル容量(";
const wchar_t kFileSizeMiddle[] = L")に対して転送先ディスク残り容量(";
const wchar_t kFileSizeTail[] =
    L")が不足しています。ディスクを交換してください。そのままで[OK]をクリックすると，分割コピーをおこないます。";

const int kPromptCount = 8;
const Prompt kPrompts[kPromptCount] = {
    { nullptr, kQuestion },  // 1: composed from the parts above
    { L"転送先ディスク残り容量がなくなりました。ディスクを交換してください。", kQuestion },
    { L"の入っているディスクに交換してください。結合処理を行います。", kQuestion },  // after the piece name
    { L"結合位置が正しくありません。処理を中止します。", kStop },
    { L"結合先ディスク容量不足。処理を中止します。", kStop },
    { L"ファイル入出力エラー。処理を中止しました。", kStop },
    { L"分割情報ファイル(*.$I$)がすでに存在しています。他のディスクに交換してください。", kQuestion },
    { L"のデータが正しくありません。処理を中止します。", kStop },  // after the piece name
};

}  // namespace

bool CCopyDlg::AskOperator(PromptKind kind, const char* text, long long number1, long long number2)
{
    bool answer = true;
    OnWindowThread([&] { answer = ShowPrompt(kind, text, number1, number2); });
    m_progressRate.Restart();
    return answer;
}

bool CCopyDlg::ShowPrompt(PromptKind kind, const char* text, long long number1, long long number2)
{
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || index >= kPromptCount)
        return true;  // no such prompt: nothing to show, nothing refused
    const Prompt& prompt = kPrompts[index];
    std::wstring message;
    if (kind == PromptKind::FileTooLarge)
        message = kFileSizeHead + std::to_wstring(number1) + kFileSizeMiddle + std::to_wstring(number2) + kFileSizeTail;
    else if (kind == PromptKind::NextPieceDisk || kind == PromptKind::DataWrong)
        message = WideFromAnsi(text ? text : "") + prompt.text;
    else
        message = prompt.text;

    // The prompt refers to the file in work; the taskbar button shows that
    // the run waits for the person, who may be working in another window.
    m_progress.SetPromptWaiting(true);
    ShowProgress();
    TaskbarButton::FlashUnlessInFront(m_hWnd);
    const int answer = MessageBoxW(m_hWnd, message.c_str(), L"ZELTRA", prompt.style);
    // Painted at once, before the run goes on with what the answer asked for.
    RedrawNow();
    m_progress.SetPromptWaiting(false);
    ShowProgress();
    return answer == IDOK;
}
