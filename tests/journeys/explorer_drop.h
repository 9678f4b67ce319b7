// Files dropped on a window of another process as Explorer drops them:
// the window's thread gets WM_DROPFILES with a DROPFILES block that its own
// process owns (see drop_hook.cpp, which makes it there).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Drops `names` (full paths) at `point` on the screen, over `window` (a
// top-level window of the program that takes the drop). Returns once the
// drop is posted to the window's thread, when a window under the point
// accepts files (the window takes it when it next handles its posted
// messages); false when it could not be handed over.
bool DropFiles(HWND window, POINT point, const std::vector<std::wstring>& names);
