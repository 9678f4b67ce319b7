// Real small volumes as drive letters, changed while the program under test
// waits: each call runs tests/volumes/volume.sh as root on the Unix side and
// waits for its done-marker. The drives a:, b:, r: and s: are set up by the
// test fixture; VOLUME_ROOT and TEST_SOURCE_DIR come from the environment.
#pragma once

#include <gtest/gtest.h>

#include <string>

// A 1.44 MB floppy disk, and the cluster of such a tmpfs as Wine reports
// it: 360 clusters of 8 sectors of 512 bytes.
const long long kFloppy = 1474560;
const long long kCluster = 4096;

// Bytes this user may still write on the volume of `root` (for example "A:\\").
long long FreeBytes(const char* root);

// A new, empty disk (tmpfs) of `bytes` bytes; an existing disk of that name
// is replaced by an empty one.
::testing::AssertionResult CreateDisk(const std::string& name, long long bytes);
// Makes disk `name` the content of drive `letter` ('a', 'b', 'r' or 's').
::testing::AssertionResult InsertDisk(char letter, const std::string& name);
// Leaves drive `letter` without a disk: it can be neither measured nor written.
::testing::AssertionResult EjectDisk(char letter);
// Makes disk `name` appear as the folder `folder` of the disk in drive
// `letter`: writes there fill the smaller disk while the drive's root shows
// the free space of its own disk, as with a full disk changed underneath.
::testing::AssertionResult NestDisk(const std::string& name, char letter, const std::string& folder);
// Changes the byte at `offset` of `file` (a path inside disk `name`, with
// forward slashes) from the Unix side, behind the back of a program that
// holds it open: what a failing disk or a careless writer does.
::testing::AssertionResult SpoilByte(const std::string& name, const std::string& file, long long offset);
// A disk holding the one file `file` of `bytes` random bytes, read at
// `bytesPerSecond` at most: a slow stick, whose copy takes long enough to
// watch (an ext2 image on a loop device; its reads are limited on the Unix
// side). Insert it with InsertDisk.
::testing::AssertionResult CreateSlowDisk(const std::string& name, const std::string& file, long long bytes,
                                          long long bytesPerSecond);
// A new, empty disk of `bytes` bytes that fails on demand (a FUSE file
// system over a tmpfs of that size: its free space and clusters are real).
// Insert it with InsertDisk.
::testing::AssertionResult CreateFailingDisk(const std::string& name, long long bytes);
// False where no failing disk can be made: the kernel offers no FUSE
// (/dev/fuse), as in some containers, or its program was not built.
bool FailingDisksAvailable();
// From now on the failing disk `name` fails as `fault` says, until the next
// call: "read FILE OFFSET", "write FILE BYTES", "full FILE BYTES" (ENOSPC
// while its free space still shows the room), "flush FILE", "rename FILE",
// "vanish" (pulled out: every call fails), "vanish FILE BYTES" (pulled out
// once BYTES of FILE were read or written), or "clear". FILE is a bare name
// or "*" for any file (tests/volumes/faultfs.c).
::testing::AssertionResult SetFault(const std::string& name, const std::string& fault);
