// Stands in for the person at the keyboard: finds the message boxes that
// the program under test shows, reads them and presses their buttons.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "prompt_kinds.h"
#include "test_text.h"

struct SeenButton {
    int id;
    std::wstring text;
    bool isDefault;
};

struct SeenBox {
    std::wstring caption;
    std::wstring text;
    std::vector<SeenButton> buttons;
    bool exclamationIcon = false;
    bool stopIcon = false;
    bool hasIcon = false;
};

// Answers the message boxes of this process (or of `processId`) one after
// the other with the given button ids (IDOK, IDCANCEL, ...); a box beyond
// the list is answered with `fallback`. `beforeAnswer(index)` runs while
// box number `index` waits, for example to change a disk.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::vector<int> answers, std::function<void(int)> beforeAnswer = {},
                         int fallback = IDCANCEL, DWORD processId = GetCurrentProcessId());
    // Answers each box with what `decide(box, index)` returns, called while
    // the box waits: the person reads the box before acting on it.
    BoxAnswerer(std::function<int(const SeenBox&, int)> decide, DWORD processId);
    ~BoxAnswerer();

    std::vector<SeenBox> Seen();
    size_t Count();

private:
    void Run();

    std::vector<int> m_answers;
    std::function<void(int)> m_beforeAnswer;
    std::function<int(const SeenBox&, int)> m_decide;
    int m_fallback = IDCANCEL;
    DWORD m_processId;
    std::atomic<bool> m_stop{ false };
    std::mutex m_mutex;
    std::vector<SeenBox> m_seen;
    std::thread m_thread;
};

// The visible top-level windows of a process, in the system's z-order.
std::vector<HWND> VisibleWindows(DWORD processId);
// A message box of the given process that is shown now, or null.
HWND FindMessageBox(DWORD processId = GetCurrentProcessId());
SeenBox ReadMessageBox(HWND box);

// Handles this thread's pending messages for about `milliseconds`.
void PumpMessages(int milliseconds);
// Pumps until `done` is true or `milliseconds` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int milliseconds);

// The operator prompt of ZELTRA a box shows, recognised by its caption and
// its whole text in the language the program must speak to this process's
// user (prompt_kinds.h); kNotAPrompt for any other box. The prompt tests check each
// text whole; the other tests know the boxes by their kinds.
PromptKind KindOfBox(const SeenBox& box);
std::vector<PromptKind> KindsOfBoxes(const std::vector<SeenBox>& boxes);
// The piece a NextPieceDisk or DataWrong box names; empty for any other box.
std::wstring PieceNameOf(const SeenBox& box);
// The lines below a FileIoError box's sentence (prompt_kinds.h); empty for any other box.
std::wstring FileErrorDetailsOf(const SeenBox& box);
