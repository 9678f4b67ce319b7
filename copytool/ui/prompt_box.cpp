#include "prompt_box.h"

#include <string>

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

bool ShowPromptBox(HWND owner, PromptKind kind, const char* text, long long number1, long long number2)
{
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || index >= kPromptCount)
        return true;  // no such prompt: nothing to show, nothing refused
    const Prompt& prompt = kPrompts[index];
    std::wstring message;
    if (kind == PromptKind::FileTooLarge)
        message = kFileSizeHead + std::to_wstring(number1) + kFileSizeMiddle + std::to_wstring(number2) + kFileSizeTail;
    else if (kind == PromptKind::NextPieceDisk || kind == PromptKind::DataWrong)
        message = WideFromUtf8(text ? text : "") + prompt.text;
    else
        message = prompt.text;
    return ::MessageBoxW(owner, message.c_str(), L"ZELTRA", prompt.style) == IDOK;
}
