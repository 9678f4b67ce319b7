// HeldInput: the input a window gets while a run works, sorted. A right-
// button press asks the run to stop; files dropped on it are refused; keys
// and clicks for the fields, lists and boxes wait until the run has ended
// and then come in the order they came; Close (its button, Escape, Alt+F4) and all else is handled now.
#pragma once

#include <windows.h>

#include <vector>

class HeldInput {
public:
    enum class Taken { No, StopAsked, Held, Refused };

    // What becomes of `message`, a message for `window` or for anything else.
    Taken Take(HWND window, const MSG& message);
    // Posts the held input again, in the order it came.
    void Release();

private:
    std::vector<MSG> m_held;
};
