// Runs a bash script on the Unix side from a program under Wine and waits
// for it. Wine starts a Unix program but cannot wait for it (its handle is
// signalled at once), so the script is given `--done FILE` as its last two
// arguments and must write "ok", or "failed: why", into FILE when it ends
// (tests/volumes/volume.sh and tests/screenshots/shot.sh do).
#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs `script` (a Unix path) with `arguments` (already quoted where needed)
// and waits up to `seconds` for its done-marker, which is made in the Unix
// folder `markerFolder`. The script runs under timeout(1) with the same
// limit, so a hung script is ended too, rather than left holding the test's
// output. Success only when the script wrote "ok".
::testing::AssertionResult RunUnixScript(const std::string& script, const std::string& arguments,
                                         const std::string& markerFolder, int seconds = 20);
