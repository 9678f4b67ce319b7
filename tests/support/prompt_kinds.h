// The program's operator prompts, known by their kinds (PromptKind) in
// every test: as message boxes of the real program (dialog_driver.h reads
// a box's kind) and as the prompts a scripted view is asked. The program
// speaks Japanese on a Japanese user interface and English on any other;
// a test process runs under the same interface language as the program it
// drives, so it knows the prompts only in the language the program must use.
#pragma once

#include <iosfwd>
#include <string>

#include "copy_operator.h"

// A box or prompt that is none of the program's eight.
constexpr PromptKind kNotAPrompt = static_cast<PromptKind>(0);

enum class PromptLanguage { Japanese, English };

// The language the program must speak to this process's user.
PromptLanguage ExpectedPromptLanguage();

// The whole text of the prompt of `kind` in `language`: with `name` for
// the kinds that name a piece, and the two numbers for FileTooLarge.
std::wstring PromptText(PromptKind kind, PromptLanguage language, const std::wstring& name = L"",
                        long long number1 = 0, long long number2 = 0);
// The kind of prompt `text` is in `language` (kNotAPrompt for any other
// text); `name` receives the piece's name of a prompt that names one, and
// the lines below a FileIoError's sentence (its file and the system's
// words, when it has them).
PromptKind ReadPromptText(const std::wstring& text, PromptLanguage language, std::wstring* name = nullptr);
// The system's own words for `error` as it gives them (FormatMessage, its
// line end dropped); empty when it has none.
std::wstring SystemWords(unsigned long error);
// The lines below a FileIoError's sentence: the file, with the disk of a
// set it is on, and the system's words for `error` as the system gives
// them (each left out when empty or 0).
std::wstring FileErrorDetails(PromptLanguage language, const std::wstring& path, unsigned long error, int disk = 0);

// The kind's name without its enum, as a failure message shows it
// ("DiskFull"; "not a prompt").
std::string PromptName(PromptKind kind);
void PrintTo(PromptKind kind, std::ostream* out);
