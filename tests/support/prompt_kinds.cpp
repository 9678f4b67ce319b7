#include "prompt_kinds.h"

#include <ostream>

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
    return kind == kNotAPrompt ? "not a prompt" : "PromptKind " + std::to_string(static_cast<int>(kind));
}

void PrintTo(PromptKind kind, std::ostream* out)
{
    *out << PromptName(kind);
}
