#include "prompt_box.h"

#include <string>

#include "fill_inserts.h"
#include "resource.h"
#include "system_error.h"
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
    { IDS_FILE_IO_ERROR, kStop },  // then the file, its disk, and the system's words
    { IDS_SPLIT_INFO_EXISTS, kQuestion },
    { IDS_DATA_WRONG, kStop },  // the piece's or split-information file's name
};

// The system's own words for `error`, or its number when it has none.
std::wstring SystemWords(unsigned long error)
{
    const std::wstring words = SystemErrorWords(error);
    return words.empty() ? FillInserts(LoadUiText(IDS_ERROR_CODE), { std::to_wstring(error) }) : words;
}

// Prompt 6's sentence, and below it, on lines of their own, the file (with
// the disk of a set it is on) and the system's words for what went wrong.
std::wstring FileErrorText(const std::wstring& sentence, const char* path, long long error, long long disk)
{
    std::wstring details;
    if (path && *path) {
        details = WideFromUtf8(path);
        if (disk > 0)
            details += L" " + FillInserts(LoadUiText(IDS_ON_DISK), { std::to_wstring(disk) });
    }
    if (error != 0)
        details += (details.empty() ? L"" : L"\n") + SystemWords(static_cast<unsigned long>(error));
    return details.empty() ? sentence : sentence + L"\n\n" + details;
}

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
    else if (kind == PromptKind::FileIoError)
        message = FileErrorText(pattern, text, number1, number2);
    else
        message = FillInserts(pattern, { WideFromUtf8(text ? text : "") });
    return ::MessageBoxW(owner, message.c_str(), L"ZELTRA", prompt.style) == IDOK;
}
