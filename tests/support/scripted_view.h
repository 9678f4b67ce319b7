// The person and the window, scripted, as the job runner and the copy
// engine see them: every prompt is recorded by its kind, text and numbers
// and answered from a list (Cancel after it, so nothing waits); every
// status, job and listing the run shows is recorded; the right button is
// pressed before a chosen file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run_view.h"

struct SeenPrompt {
    PromptKind kind;
    std::string text;
    long long number1;
    long long number2;
};

class ScriptedView : public RunView {
public:
    // From now on prompts are answered with `answers` in turn (true is OK),
    // then with Cancel; `beforeAnswer(index)` runs first, for example to
    // change a disk.
    void Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer = {});
    // Every prompt from now on is answered with OK.
    void AnswerOk() { m_fallback = true; }

    // What the window shows: the job of a run without a script.
    JobEntry shown;
    // The right button is pressed before the file loop's look number
    // `stopBeforeLook` (0 is the first file); -1: never.
    int stopBeforeLook = -1;

    std::vector<SeenPrompt> prompts;
    std::vector<PromptKind> PromptKinds() const;
    // Every status shown, in order: progress texts and job ends.
    std::vector<std::string> statuses;
    // The source texts of the scripted jobs shown, in order.
    std::vector<std::string> jobsShown;
    // What the window's file list shows now, and every entry taken out.
    std::vector<std::string> listed;
    std::vector<std::string> removed;
    int jobStarts = 0;
    int jobEnds = 0;

    bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override;
    void ShowStatus(const char* status) override { statuses.push_back(status); }
    bool StopRequested() override { return m_looks++ == stopBeforeLook; }
    void ShowJob(const JobEntry& job) override;
    void ShowListing(const SourceListing& listing) override;
    void RemoveEntry(int index) override;
    void ShowJobStart() override { ++jobStarts; }
    JobEntry ShownJob() const override { return shown; }
    void ShowFileInWork(int, bool) override {}
    void ShowJobEnd(const char* status) override;

private:
    std::vector<bool> m_answers;
    std::function<void(int)> m_beforeAnswer;
    bool m_fallback = false;
    int m_looks = 0;
};
