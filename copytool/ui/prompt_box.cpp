#include "prompt_box.h"

#include <string>

#include "fill_inserts.h"
#include "resource.h"
#include "ui_language.h"
#include "wide_text.h"

namespace {

const UINT kQuestion = MB_OKCANCEL | MB_ICONEXCLAMATION;
const UINT kStop = MB_OK | MB_ICONSTOP;

struct Prompt {
    UINT textId;  // "%1" and "%2": the name, or the two numbers
    UINT style;
};

const int kPromptCount = 8;
const Prompt kPrompts[kPromptCount] = {
    { IDS_FILE_TOO_LARGE, kQuestion },  // the file's length, the room left
    { IDS_DISK_FULL, kQuestion },
    { IDS_NEXT_PIECE_DISK, kQuestion },  // the piece's name
    { IDS_JOIN_POSITION_WRONG, kStop },
    { IDS_JOIN_DISK_FULL, kStop },
    { IDS_FILE_IO_ERROR, kStop },
    { IDS_SPLIT_INFO_EXISTS, kQuestion },
    { IDS_DATA_WRONG, kStop },  // the piece's or split-information file's name
};

}  // namespace

bool ShowPromptBox(HWND owner, PromptKind kind, const char* text, long long number1, long long number2)
{
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || index >= kPromptCount)
        return true;  // no such prompt: nothing to show, nothing refused
    const Prompt& prompt = kPrompts[index];
    const std::wstring pattern = LoadUiText(prompt.textId);
    std::wstring message;
    if (kind == PromptKind::FileTooLarge)
        message = FillInserts(pattern, { std::to_wstring(number1), std::to_wstring(number2) });
    else
        message = FillInserts(pattern, { WideFromUtf8(text ? text : "") });
    return ::MessageBoxW(owner, message.c_str(), L"ZELTRA", prompt.style) == IDOK;
}
