// The status line's texts for what a run reports: the one table of them,
// for the window that shows them and for the tests that read them.
#pragma once

#include "copy_operator.h"
#include "run_view.h"

const char* StatusText(RunStep step);
// The text a run that ended so leaves on the status line.
const char* StatusText(RunEnd end);
// True for an end by a failure (the taskbar button turns red), false for
// a normal end and for a person's own stop or cancel at prompt 1 or 2.
bool IsErrorEnd(RunEnd end);
// Shown while a piece is appended.
const char kJoiningStatus[] = "";
