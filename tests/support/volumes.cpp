/*
 * Turns each volume request into a command line for volumes/volume.sh under TEST_SOURCE_DIR and
 * runs it through RunUnixScript, with its markers in VOLUME_ROOT/markers. Names, files and folders
 * are quoted, letters are passed as a single character and numbers in decimal. The script's
 * done-marker decides success.
 */
#include "volumes.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "test_text.h"
#include "unix_script.h"

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, which RunVolumeScript reports as a failure.
    return value ? value : "";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

::testing::AssertionResult RunVolumeScript(const std::string& arguments)
{
    const std::string root = Environment("VOLUME_ROOT");
    const std::string sources = Environment("TEST_SOURCE_DIR");
    if (root.empty() || sources.empty())
        return ::testing::AssertionFailure() << "VOLUME_ROOT and TEST_SOURCE_DIR must be set (run the tests through ctest)";
    return RunUnixScript(sources + "/volumes/volume.sh", arguments, root + "/markers");
}

}  // namespace

::testing::AssertionResult CreateDisk(const std::string& name, long long bytes)
{
    // The size goes as plain decimal, for example kFloppy as 1474560.
    return RunVolumeScript("disk " + Quoted(name) + " " + std::to_string(bytes));
}

::testing::AssertionResult InsertDisk(char letter, const std::string& name)
{
    return RunVolumeScript("insert " + std::string(1, letter) + " " + Quoted(name));
}

::testing::AssertionResult EjectDisk(char letter)
{
    return RunVolumeScript("eject " + std::string(1, letter));
}

::testing::AssertionResult NestDisk(const std::string& name, char letter, const std::string& folder)
{
    return RunVolumeScript("nest " + Quoted(name) + " " + std::string(1, letter) + " " + Quoted(folder));
}

::testing::AssertionResult SpoilByte(const std::string& name, const std::string& file, long long offset)
{
    return RunVolumeScript("spoil " + Quoted(name) + " " + Quoted(file) + " " + std::to_string(offset));
}

long long FreeBytes(const char* root)
{
    ULARGE_INTEGER available = {};
    // Returns 0 when the call writes nothing, as available starts at zero.
    GetDiskFreeSpaceExW(Wide(root).c_str(), &available, nullptr, nullptr);
    return static_cast<long long>(available.QuadPart);
}

::testing::AssertionResult CreateSlowDisk(const std::string& name, const std::string& file, long long bytes,
                                          long long bytesPerSecond)
{
    return RunVolumeScript("slowdisk " + Quoted(name) + " " + Quoted(file) + " " + std::to_string(bytes) + " " +
                           std::to_string(bytesPerSecond));
}

::testing::AssertionResult CreateFailingDisk(const std::string& name, long long bytes)
{
    return RunVolumeScript("faultdisk " + Quoted(name) + " " + std::to_string(bytes));
}

bool FailingDisksAvailable()
{
    // The probe runs once per process; later calls return the first answer.
    static const bool available = static_cast<bool>(RunVolumeScript("canfail"));
    return available;
}

::testing::AssertionResult SetFault(const std::string& name, const std::string& fault)
{
    std::string words;
    // Splits on single spaces and quotes each word: "write data.bin 100" adds "write" "data.bin"
    // "100" after the quoted name. Two spaces in a row give an empty word "", and an empty fault
    // adds none.
    for (size_t start = 0, end; start < fault.size(); start = end + 1) {
        end = fault.find(' ', start);
        if (end == std::string::npos)
            end = fault.size();
        words += " " + Quoted(fault.substr(start, end - start));
    }
    return RunVolumeScript("fault " + Quoted(name) + words);
}
