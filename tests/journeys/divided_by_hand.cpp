/*
 * Writes a divided file by hand, with each disk in drive A: in turn: the tail goes on disk 2
 * first, then the head and split information go on disk 1, which stays inserted. A failed disk
 * step returns its failure at once.
 */
#include "divided_by_hand.h"

#include "temp_folder.h"
#include "volumes.h"

::testing::AssertionResult DivideByHand(const std::string& disk, const std::string& name, const std::string& content,
                                        size_t headBytes, long long time)
{
    const std::string first = disk + "1";
    const std::string second = disk + "2";
    ::testing::AssertionResult done = CreateDisk(first, kFloppy);
    if (done)
        done = CreateDisk(second, kFloppy);
    if (done)
        done = InsertDisk('a', second);
    if (!done)
        return done;
    MakeFolder("A:\\DATA");
    // headBytes must not exceed content.size(), or substr throws std::out_of_range.
    WriteBytes("A:\\DATA\\" + name + ".001", content.substr(headBytes));
    done = InsertDisk('a', first);
    if (!done)
        return done;
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\" + name, content.substr(0, headBytes));
    SetLastWriteSeconds("A:\\DATA\\" + name, time);
    // Holds only the name, the next piece and the head length, with no checksum lines.
    WriteBytes("A:\\DATA\\" + name + ".$I$", name + "\n" + name + ".001\n" + std::to_string(headBytes) + "\n");
    return ::testing::AssertionSuccess();
}
