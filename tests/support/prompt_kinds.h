// The program's operator prompts, known by their kinds (PromptKind) in
// every test: as message boxes of the real program (dialog_driver.h reads
// a box's kind) and as the prompts a scripted view is asked.
#pragma once

#include <iosfwd>
#include <string>

#include "copy_operator.h"

// A box or prompt that is none of the program's eight.
constexpr PromptKind kNotAPrompt = static_cast<PromptKind>(0);

// The kind's name without its enum, as a failure message shows it
// ("DiskFull"; "not a prompt").
std::string PromptName(PromptKind kind);
void PrintTo(PromptKind kind, std::ostream* out);
