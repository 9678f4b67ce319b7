/*
 * Holds the program's eight prompts in both languages and converts between a prompt kind and its
 * text. kPrompts keeps one pattern per kind, with "%1" and "%2" placeholders. PromptText fills the
 * placeholders in, and ReadPromptText runs the backtracking Matches over each pattern to recognise
 * a text and pull out its name. FileIoError is handled apart because details may follow its
 * sentence. SystemWords and FileErrorDetails build those details from a path, a disk number and a
 * system error code.
 */
#include "prompt_kinds.h"

#include <windows.h>

#include <ostream>

namespace {

// The prompts as the person reads them, "%1" and "%2" where the program
// puts the name or the two numbers. The Japanese are the prompts as they
// have always read, to the character.
struct PromptTexts {
    PromptKind kind;
    const wchar_t* japanese;
    const wchar_t* english;
};
// Searched by a linear scan. ReadPromptText tries the entries in this order, and the first match
// wins.
const PromptTexts kPrompts[] = {
    { PromptKind::FileTooLarge,
      L"ファイル容量(%1)に対して転送先ディスク残り容量(%2)が不足しています。ディスクを交換してください。"
      L"そのままで[OK]をクリックすると\xFF0C分割コピーをおこないます。",
      L"The file (%1 bytes) does not fit in the space left on the destination disk (%2 bytes).\n\n"
      L"Insert another disk and click OK. To divide the file across several disks, click OK without changing the "
      L"disk." },
    { PromptKind::DiskFull, L"転送先ディスク残り容量がなくなりました。ディスクを交換してください。",
      L"The destination disk is full.\n\nInsert another disk and click OK." },
    { PromptKind::NextPieceDisk, L"%1の入っているディスクに交換してください。結合処理を行います。",
      L"Insert the disk that holds %1 and click OK to join it." },
    { PromptKind::JoinPositionWrong, L"結合位置が正しくありません。処理を中止します。",
      L"The piece does not join the file at the right place. The restore was stopped." },
    { PromptKind::JoinDiskFull, L"結合先ディスク容量不足。処理を中止します。",
      L"There is not enough space on the disk to join the file. The restore was stopped." },
    { PromptKind::FileIoError, L"ファイル入出力エラー。処理を中止しました。",
      L"A file could not be opened, read or written. Copying was stopped." },
    { PromptKind::SplitInfoExists, L"分割情報ファイル(*.$I$)がすでに存在しています。他のディスクに交換してください。",
      L"This disk already holds a split-information file (*.$I$).\n\nInsert another disk and click OK." },
    { PromptKind::DataWrong, L"%1のデータが正しくありません。処理を中止します。",
      L"The data in %1 is not correct. The restore was stopped." },
};

const wchar_t* PatternOf(const PromptTexts& prompt, PromptLanguage language)
{
    return language == PromptLanguage::Japanese ? prompt.japanese : prompt.english;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// True when `text` from `t` on is `pattern` from `p` on: "%1" stands for a
// name (one character or more) or, with `numbers`, "%1" and "%2" for
// decimal numbers. The name found for "%1" goes to `name`.
bool Matches(const std::wstring& text, size_t t, const wchar_t* pattern, bool numbers, std::wstring* name)
{
    // An empty pattern matches only when the text is used up too, so any trailing text fails.
    if (*pattern == L'\0')
        return t == text.size();
    // For a placeholder, candidate ends are tried from one character on, shortest first. The first
    // end for which the rest of the pattern matches wins, so the name is the shortest span that
    // lets the remaining text match.
    if (pattern[0] == L'%' && (pattern[1] == L'1' || pattern[1] == L'2')) {
        for (size_t end = t + 1; end <= text.size(); ++end) {
            if (numbers) {
                const wchar_t last = text[end - 1];
                // In number mode, every character must be a digit, except a '-' as the first one.
                // Any other character ends the search, since no longer span could be a number.
                if (!IsDigit(last) && !(end - 1 == t && last == L'-'))
                    break;
                // A lone "-" is not a number, so that end is passed over and the next digit is
                // tried.
                if (!IsDigit(last))
                    continue;
            }
            // Example: text "(123 bytes)" against "(%1 bytes)" tries "1" and "12" before "123"
            // lets " bytes)" match.
            if (Matches(text, end, pattern + 2, numbers, name)) {
                // Only %1 is stored, and only after the whole rest has matched, so failed branches
                // never leave a value in name.
                if (name && pattern[1] == L'1')
                    *name = text.substr(t, end - t);
                return true;
            }
        }
        return false;
    }
    // A literal character must equal the next character of the text exactly.
    return t < text.size() && text[t] == *pattern && Matches(text, t + 1, pattern + 1, numbers, name);
}

}  // namespace

std::wstring FileErrorDetails(PromptLanguage language, const std::wstring& path, unsigned long error, int disk)
{
    std::wstring details = path;
    // The disk number is added only when there is a path and disk is positive; path P with disk 2
    // in English gives "P (disk 2 of the set)".
    if (!path.empty() && disk > 0) {
        const std::wstring number = std::to_wstring(disk);
        details += language == PromptLanguage::Japanese ? L" (" + number + L"枚目のディスク)"
                                                        : L" (disk " + number + L" of the set)";
    }
    if (error != 0)
        details += (details.empty() ? L"" : L"\n") + SystemWords(error);
    return details;
}

std::wstring SystemWords(unsigned long error)
{
    wchar_t* text = nullptr;
    // ALLOCATE_BUFFER makes the system allocate the text, hence the cast of its address and the
    // LocalFree. Language 0 lets the system choose. On failure the length is 0 and the result is
    // empty.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length ? std::wstring(text, length) : L"";
    if (text)
        LocalFree(text);
    // Trims trailing CR, LF and blanks, since system messages end with a line break.
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
        words.pop_back();
    return words;
}

PromptLanguage ExpectedPromptLanguage()
{
    // Only the primary language counts, so every Japanese sublanguage gives Japanese.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? PromptLanguage::Japanese
                                                                       : PromptLanguage::English;
}

std::wstring PromptText(PromptKind kind, PromptLanguage language, const std::wstring& name, long long number1,
                        long long number2)
{
    for (const PromptTexts& prompt : kPrompts) {
        if (prompt.kind != kind)
            continue;
        std::wstring text;
        for (const wchar_t* p = PatternOf(prompt, language); *p; ++p) {
            if (p[0] == L'%' && p[1] == L'1') {
                // In FileTooLarge, %1 is the first number; in every other kind it is the name. ++p
                // steps past the digit.
                text += kind == PromptKind::FileTooLarge ? std::to_wstring(number1) : name;
                ++p;
            } else if (p[0] == L'%' && p[1] == L'2') {
                text += std::to_wstring(number2);
                ++p;
            } else {
                text += *p;
            }
        }
        return text;
    }
    // A kind without an entry, kNotAPrompt included, gives an empty text.
    return std::wstring();
}

PromptKind ReadPromptText(const std::wstring& text, PromptLanguage language, std::wstring* name)
{
    // A FileIoError's details follow its sentence after an empty line.
    const std::wstring sentence = PromptText(PromptKind::FileIoError, language);
    // Accepts either the exact sentence or the sentence followed by an empty line and details.
    // This is checked before the table because FileIoError's own pattern has no placeholder and
    // would reject the details.
    if (text == sentence || text.compare(0, sentence.size() + 2, sentence + L"\n\n") == 0) {
        if (name)
            *name = text.size() > sentence.size() ? text.substr(sentence.size() + 2) : L"";
        return PromptKind::FileIoError;
    }
    for (const PromptTexts& prompt : kPrompts) {
        std::wstring found;
        // Only FileTooLarge reads its placeholders as numbers; for it, name receives the digits of
        // the first number.
        if (Matches(text, 0, PatternOf(prompt, language), prompt.kind == PromptKind::FileTooLarge, &found)) {
            if (name)
                *name = found;
            return prompt.kind;
        }
    }
    return kNotAPrompt;
}

std::string PromptName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::FileTooLarge: return "FileTooLarge";
    case PromptKind::DiskFull: return "DiskFull";
    case PromptKind::NextPieceDisk: return "NextPieceDisk";
    case PromptKind::JoinPositionWrong: return "JoinPositionWrong";
    case PromptKind::JoinDiskFull: return "JoinDiskFull";
    case PromptKind::FileIoError: return "FileIoError";
    case PromptKind::SplitInfoExists: return "SplitInfoExists";
    case PromptKind::DataWrong: return "DataWrong";
    }
    // Handles values outside the eight: 0 reads "not a prompt", and any other shows its number,
    // such as "PromptKind 9".
    return kind == kNotAPrompt ? "not a prompt" : "PromptKind " + std::to_string(static_cast<int>(kind));
}

void PrintTo(PromptKind kind, std::ostream* out)
{
    *out << PromptName(kind);
}
