/*
 * Gives the status text for each run step and each run end, and tells which ends count as errors.
 */
#include "run_status.h"

namespace {
// Shared, so a finished job and a finished run show the same text.
const char kCopyFinished[] = "Copy Finished.";
}

const char* StatusText(RunStep step)
{
    switch (step) {
    case RunStep::JobStarted:
        return "Executing. Press Right Button to Quit.";
    case RunStep::JobFinished:
        return kCopyFinished;
    case RunStep::JoinStarted:
        return "Restoring Files.";
    case RunStep::PieceJoined:
        return "Restored.";
    case RunStep::JoinDiskFull:
        return "Failed. Not Enough Space in Disk.";
    }
    // A value none of the cases names gets an empty text.
    return "";
}

const char* StatusText(RunEnd end)
{
    switch (end) {
    case RunEnd::Finished:
        return kCopyFinished;
    case RunEnd::Stopped:
        return "Stopped by Right Button Click.";
    case RunEnd::Canceled:
        return "Canceled.";
    case RunEnd::IoError:
        return "File I/O Error.";
    case RunEnd::DividingQuit:
        return "Dividing Copy Quit.";
    case RunEnd::RestoreCanceled:
        return "Restoring is Canceled.";
    }
    return "";
}

bool IsErrorEnd(RunEnd end)
{
    // Only Finished, Stopped and Canceled are not errors; IoError, DividingQuit, RestoreCanceled
    // and any unnamed value are.
    return end != RunEnd::Finished && end != RunEnd::Stopped && end != RunEnd::Canceled;
}
