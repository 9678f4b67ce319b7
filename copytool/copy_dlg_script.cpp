// The command line and the job script.
#include "command_line.h"
#include "copy_dlg.h"
#include "job_script_file.h"

// Returns 1 with scriptPath set when the process command line has an argument after the program
// path, else 0.
int CCopyDlg::ParseCommandLine(CString& scriptPath)
{
    return ParseScriptArgument(::GetCommandLineA(), scriptPath);
}

int CCopyDlg::LoadJobScript(CString scriptPath)
{
    const int length = scriptPath.GetLength();
    // Drops one trailing newline from the path before the read.
    if (length > 0 && scriptPath[length - 1] == '\n')
        scriptPath = scriptPath.Left(length - 1);

    const int lastJob = ReadJobScriptFile(scriptPath, m_jobs);
    // An invalid script clears the loaded flag and yields 0.
    if (lastJob == kInvalidJobScript) {
        m_bScriptLoaded = 0;
        return 0;
    }
    return lastJob;
}
