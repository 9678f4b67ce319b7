// How one step of a run ended: done, passed over, or why the run ends
// here. A step that fails shows no box of its own: it says which prompt
// tells the person why, and the job runner shows it (ShowFailure), after
// the step has put back what it had begun.
#pragma once

#include <string>
#include <utility>

#include "copy_operator.h"
#include "file_fault.h"
#include "run_view.h"

class StepResult {
public:
    static StepResult Done() { return StepResult(Kind::Done, RunEnd::Finished); }
    // Passed over: up to date, restored earlier in this run, or a set left
    // for a run of its own.
    static StepResult Skipped() { return StepResult(Kind::Skipped, RunEnd::Finished); }
    // The person ended the run at a question (Cancel): nothing more to tell.
    static StepResult Ended(RunEnd end) { return StepResult(Kind::Ended, end); }
    // A failure: the run ends so, and `prompt` (naming `text`) says why.
    static StepResult Failed(RunEnd end, PromptKind prompt, std::string text = std::string())
    {
        StepResult result(Kind::Failed, end);
        result.m_prompt = prompt;
        result.m_text = std::move(text);
        return result;
    }
    // A failure of the file layer: prompt 6, naming the file and why.
    static StepResult IoFailure(RunEnd end, FileFault fault = FileFault())
    {
        StepResult result = Failed(end, PromptKind::FileIoError);
        result.m_fault = std::move(fault);
        return result;
    }

    bool IsDone() const { return m_kind == Kind::Done; }
    bool IsSkipped() const { return m_kind == Kind::Skipped; }
    bool EndsRun() const { return m_kind == Kind::Ended || m_kind == Kind::Failed; }
    bool HasPrompt() const { return m_kind == Kind::Failed; }
    RunEnd End() const { return m_end; }
    PromptKind Prompt() const { return m_prompt; }
    const std::string& Text() const { return m_text; }
    const FileFault& Fault() const { return m_fault; }
    // The same end, told as a run of that kind ends (a failure inside a
    // division ends it as "Dividing Copy Quit.").
    StepResult EndingAs(RunEnd end) const
    {
        StepResult result = *this;
        if (EndsRun())
            result.m_end = end;
        return result;
    }

private:
    enum class Kind { Done, Skipped, Ended, Failed };
    StepResult(Kind kind, RunEnd end) : m_kind(kind), m_end(end) {}

    Kind m_kind;
    RunEnd m_end;
    PromptKind m_prompt = PromptKind::FileIoError;
    std::string m_text;
    FileFault m_fault;
};

// The one place a failure reaches the person: its prompt, when it has one.
inline void ShowFailure(CopyOperator& person, const StepResult& result)
{
    if (!result.HasPrompt())
        return;
    const FileFault& fault = result.Fault();
    if (result.Prompt() == PromptKind::FileIoError)
        person.AskOperator(PromptKind::FileIoError, fault.path.c_str(), fault.osError, fault.disk);
    else
        person.AskOperator(result.Prompt(), result.Text().c_str());
}
