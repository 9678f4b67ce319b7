// The built ZELTRA.EXE driven from outside, as a person drives it: paths
// typed into its edits, list entries double-clicked, buttons clicked, and
// its message boxes answered. Everything goes through the window's own
// controls by id, across the process boundary, in UTF-16: the texts given
// and read here are UTF-8, so a name the code page cannot hold is typed and
// read exactly.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "program_driver.h"

// Control ids of the main window (fixed by its dialog template).
enum ZeltraControl {
    kSourceEdit = 1000,
    kFileList = 1001,
    kCopyButton = 1002,
    kDestEdit = 1003,
    kFolderList = 1004,
    kRestoreBox = 1005,
    kStatusEdit = 1007,
    kNewerOnlyBox = 1008,
};

// True for a status text a run ends with.
bool IsFinalStatus(const std::string& status);

class ZeltraWindow {
public:
    // Starts ZELTRA.EXE with `arguments` and waits for its main window.
    explicit ZeltraWindow(const std::string& arguments = "");
    // Starts it with `arguments` (a job script, whose jobs start with the
    // window), each box answered from the first as AnswerBy says.
    ZeltraWindow(const std::string& arguments, std::function<int(const SeenBox&, int)> decide);
    // Takes over a ZELTRA that something else (the shell) started; its
    // boxes are answered from the start as Answer says.
    ZeltraWindow(std::unique_ptr<RunningProgram> program, std::vector<int> answers,
                 std::function<void(int)> beforeAnswer);

    HWND Window() const { return m_window; }
    DWORD ProcessId() const { return m_program->ProcessId(); }

    // WM_SETTEXT to an edit: its change notification runs the program's handler.
    void Type(int editId, const std::string& text);
    std::string Text(int id);
    std::vector<std::string> Entries(int listId);
    // Selects `entry` and sends the list's double-click notification.
    bool DoubleClick(int listId, const std::string& entry);
    bool Checked(int id);
    void SetCheck(int id, bool on);
    bool CopyEnabled() { return IsWindowEnabled(GetDlgItem(m_window, kCopyButton)) != FALSE; }

    // From now on the program's boxes are answered with `answers` in turn
    // (Cancel after them); `beforeAnswer(index)` runs while box `index` waits.
    void Answer(std::vector<int> answers, std::function<void(int)> beforeAnswer = {});
    // From now on each box is answered with what `decide(box, index)`
    // returns; it runs while the box waits.
    void AnswerBy(std::function<int(const SeenBox&, int)> decide);
    std::vector<SeenBox> Boxes() { return m_answerer->Seen(); }

    // Clicks Copy and returns once the run has ended (false on a timeout).
    bool Copy(int milliseconds = 60000);
    // Clicks Copy and returns at once, while the run goes on.
    void StartCopy();
    // Ends the program at once, as a crash or a power cut would.
    void EndAbruptly();
    // False once the process has ended, however it ended.
    bool Running() const { return WaitForSingleObject(m_program->Process(), 0) == WAIT_TIMEOUT; }
    // True once the program waits for input again with no run in work.
    bool WaitForIdle(int milliseconds = 60000);
    bool Close();

private:
    bool IdleNow();

    // In this order: the answerer stops before the program is ended.
    std::unique_ptr<RunningProgram> m_program;
    HWND m_window = nullptr;
    std::unique_ptr<BoxAnswerer> m_answerer;
};
