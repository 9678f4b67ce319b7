// How a run copies, as the window's two check boxes set it, named at the
// call: Run(source, dest, kRestore | kNewerOnly).
#pragma once

enum RunOptions : unsigned {
    kCopyAll = 0,    // every file copied, none restored
    kNewerOnly = 1,  // Newer Only checked
    kRestore = 2,    // Restore checked
};

constexpr RunOptions operator|(RunOptions a, RunOptions b)
{
    return static_cast<RunOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Newer Only as a flag the test chose (a case, a roll of the dice).
constexpr RunOptions NewerOnlyIf(bool newerOnly)
{
    return newerOnly ? kNewerOnly : kCopyAll;
}

constexpr bool Restores(RunOptions options)
{
    return (options & kRestore) != 0;
}
constexpr bool NewerOnly(RunOptions options)
{
    return (options & kNewerOnly) != 0;
}
