// The person and the window, scripted, as the job runner and the copy
// engine see them: every prompt is recorded by its kind, text and numbers
// and answered from a list (Cancel after it, so nothing waits); every
// status, job and listing the run shows is recorded, and what its caption
// and taskbar button would show after every report; the right button is
// pressed before a chosen file. Each run starts fresh: what it records is
// that run's alone, and answers are given for the next run only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "prompt_kinds.h"
#include "run_progress.h"
#include "run_view.h"

struct SeenPrompt {
    PromptKind kind;
    std::string text;
    long long number1;
    long long number2;
};

// What the window would show after one report.
struct SeenProgress {
    enum Report { Files, File, Piece, Bytes, Prompt, End } report;
    int percent;
    std::string caption;
    TaskbarState taskbar;
};

// The caption of the idle window, as the progress captions end.
const char kTitle[] = "ZELTRA v.2.7";

class ScriptedView : public RunView {
public:
    // The prompts of the next run (or of engine calls made before one) are
    // answered with `answers` in turn (true is OK), then with Cancel;
    // `beforeAnswer(index)` runs first, for example to change a disk.
    void Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer = {});
    // Every prompt of the next run is answered with OK.
    void AnswerOk() { m_fallback = true; }
    // A run starts, as the window starts one: the records of the last run
    // are cleared (the answers given for this run are kept). The answers
    // are dropped when the run reports its end.
    void StartRun();

    // What the window shows: the job of a run without a script.
    JobEntry shown;
    // The right button is pressed before file number `stopBeforeLook` of
    // each run's file loops (0 is the first file); -1: never.
    int stopBeforeLook = -1;
    // When given, runs after every step the run reports (for example to
    // change what a disk holds while a piece is joined).
    std::function<void(RunStep)> afterStep;

    std::vector<SeenPrompt> prompts;
    std::vector<PromptKind> PromptKinds() const;
    // The names the prompts showed (a piece's, for NextPieceDisk), in order.
    std::vector<std::string> PromptTexts() const;
    // Every status shown, in order: progress texts and job ends.
    std::vector<std::string> statuses;
    // The source texts of the scripted jobs shown, in order.
    std::vector<std::string> jobsShown;
    // What the window's file list shows now (kept from run to run, as the
    // window keeps it), and every entry the run took out.
    std::vector<std::string> listed;
    std::vector<std::string> removed;
    int jobStarts = 0;
    int jobEnds = 0;
    // After every progress report, a prompt and the run's end.
    std::vector<SeenProgress> progress;
    std::vector<RunEnd> ends;

    bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override;
    bool StopRequested() override { return m_looks++ == stopBeforeLook; }
    void ReportStep(RunStep step) override;
    void ReportPieceStarted(PieceWork work, const char* name, long long length) override;
    void ReportPassStarted(long long bytes) override;
    void ReportBytes(long long bytes) override;
    void ShowJob(const JobEntry& job) override;
    void ShowListing(const SourceListing& listing) override;
    void RemoveEntry(int index) override;
    void ReportFilesStarted(long long bytes) override;
    void ReportFile(int index, const SourceListing::File* file) override;
    void ReportRunEnd(RunEnd end) override;

private:
    void Note(SeenProgress::Report report);

    std::vector<bool> m_answers;
    std::function<void(int)> m_beforeAnswer;
    bool m_fallback = false;
    int m_looks = 0;
    int m_asked = 0;  // prompts answered since the answers were given
    RunProgress m_progress;
};
