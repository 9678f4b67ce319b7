// The name a divided file's set is stored under. The split-information
// file names its pieces in the system's code page, so a file whose name the
// code page holds keeps it; any other is stored under a stand-in that the
// code page holds, and its own name goes into the split-information file's
// line 6, by which a restore gives it back.
#pragma once

#include <string>

// The stand-in of `exactName` (UTF-8): every character the code page cannot
// hold becomes "_", and "~" with the 8 hex digits of the CRC-32C of the
// exact name's UTF-8 bytes goes before the extension, so that two names
// alike but for such characters get stand-ins of their own
// ("Çafé写真.DAT" under code page 932: "_af_写真~1F2E3D4C.DAT").
std::string StandInName(const std::string& exactName);

struct SetNames {
    std::string stored;  // the bare name the pieces carry (UTF-8; the code page holds it)
    std::string exact;   // the file's own name when it differs, else empty
};
SetNames SetNamesOf(const std::string& exactName);
// The path a set of the file at `path` has its first piece at: the same
// folder, the stored name.
std::string StoredPathOf(const std::string& path);
