// A file divided over two disks by hand, as a dividing copy leaves it, for
// the journeys that start from such disks.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Puts `content` into the folder DATA of two new 1.44 MB disks `disk`1 and
// `disk`2: its first `headBytes` as `name` (last written at `time`) with the
// split-information file `name`.$I$ naming `name`.001 on disk 1, the rest as
// `name`.001 on disk 2. Disk 1 is left in drive A:.
::testing::AssertionResult DivideByHand(const std::string& disk, const std::string& name, const std::string& content,
                                        size_t headBytes, long long time);
