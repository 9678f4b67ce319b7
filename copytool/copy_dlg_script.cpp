// The command line and the job script.
#include "command_line.h"
#include "copy_dlg.h"
#include "job_script.h"
#include "stdio_file.h"

namespace {
const int kMaxScriptPath = 511;
}

int CCopyDlg::ParseCommandLine(CString& scriptPath)
{
    return ParseScriptArgument(::GetCommandLineA(), scriptPath);
}

int CCopyDlg::LoadJobScript(CString scriptPath)
{
    const int length = scriptPath.GetLength();
    if (length > 0 && scriptPath[length - 1] == '\n')
        scriptPath = scriptPath.Left(length - 1);

    CStdioFile script;
    if (scriptPath.GetLength() > kMaxScriptPath || !script.Open(scriptPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) {
        m_bScriptLoaded = 0;
        return 0;
    }

    int lastJob = kInvalidJobScript;
    try {
        lastJob = ReadJobScript(script.Reader(), m_jobs);
    } catch (const CFileException&) {
        // A script that cannot be read to its end is not used, like an invalid one.
        lastJob = kInvalidJobScript;
    }
    script.Abort();
    if (lastJob == kInvalidJobScript) {
        m_bScriptLoaded = 0;
        return 0;
    }
    return lastJob;
}
