// CCopyDlg: ZELTRA's main dialog and the one record of all its state. The
// operations are spread over one source file per group of operations:
//   copy_dlg.cpp          construction, data exchange, start-up, painting
//   copy_dlg_browse.cpp   the source refresh, path tests and list navigation
//   copy_dlg_copy.cpp     the Copy command: the job loop and the file loop
//   copy_dlg_restore_run.cpp  the restore steps of a run
//   copy_dlg_prompt.cpp   the operator: prompts, status line, right-button stop
//   copy_dlg_script.cpp   the command line and the job script
// The copying itself is the copy engine's (copy_engine.h); the dialog is
// its operator.
#pragma once

#include <string>
#include <vector>

#include "app.h"
#include "copy_engine.h"
#include "copy_operator.h"
#include "ddx.h"
#include "dialog.h"
#include "job_script.h"
#include "resource.h"

class CCopyDlg : public CDialog, public CopyOperator {
public:
    enum { IDD = IDD_ZELTRA_DIALOG };
    enum { kMaxJobs = 128 };

    explicit CCopyDlg(CWnd* parent = nullptr);
    ~CCopyDlg() override = default;

    // True once a scripted run has been started by painting in this process.
    static bool AutoStartHasRun();

    // Path browsing.
    void OnChangeSource();
    void OnChangeDest();
    void OnDblclkFolderList();
    void OnDblclkFileList();

    // The Copy command.
    void OnCopy();

    // The operator of the copy engine: a message box owned by the dialog
    // for each prompt, the status line shown at once, and a right-button
    // press waiting in the queue.
    bool AskOperator(PromptKind kind, const char* text = "", long long number1 = 0, long long number2 = 0) override;
    void ShowStatus(const char* status) override;
    bool StopRequested() override;

    // Command line and job script.
    int ParseCommandLine(CString& scriptPath);
    int LoadJobScript(CString scriptPath);

    // The job table (kMaxJobs entries) and the values the operations hand
    // to each other.
    JobTable m_jobs;
    int m_nJobCount;
    int m_bScriptLoaded;
    CString m_strScriptPath;
    char m_szRestoredName[1024];
    char m_szSourceDir[255];
    // The file list's entries: exact names (the list shows them as the code
    // page can) with the lengths and times the listing read; each entry's
    // item data is its place here, plus one.
    int m_nFileInWork;
    std::vector<CopyEngine::ListedFile> m_listedFiles;

    // Controls and their values.
    CEdit m_editSource;
    CEdit m_editStatus;
    CButton m_btnClose;
    CButton m_btnCopy;
    CListBox m_listFiles;
    CString m_strSource;
    CString m_strSourceFile;
    CString m_strDest;
    CString m_strFolder;
    int m_bRestore;
    CString m_strStatus;
    int m_bNewerOnly;
    HICON m_hIcon;

protected:
    // Working values of one run of the Copy command. A restore chains one
    // run per disk; the runs of a chain are kept on an explicit stack, so a
    // chain of a thousand pieces needs no deep recursion.
    struct CopyRun {
        int jobIndex = 0;
        bool restorePending = false;
        CString infoPath;
        bool resumeAfterNestedRun = false;
    };
    enum class JobOutcome { Finished, EndedEarly, StartNestedRun };

    JobOutcome RunJob(CopyRun& run);
    void StartJob(CopyRun& run);
    void FindSplitInfoFile(CopyRun& run);
    // Copies every listed file; false when the run ended early.
    bool CopyListedFiles();
    // Selects the entry of the file in work in the file list, when the list
    // does not show it yet: painted at once, or with the window's next
    // paint. The file loop paints it at a steady rate, and selects it before
    // anything else the run shows: a prompt, a status, its end.
    void ShowFileInWork(bool paintNow);
    JobOutcome JoinNextPiece(CopyRun& run);
    void EndJob();
    void EndRunEarly(const char* status);

    // The exact name of file-list entry `entry`, which the list shows as
    // the code page can.
    std::wstring ExactFileName(int entry) const;
    // Enables Copy when files are listed and a destination is set.
    void EnableCopyIfReady();
    // The double-click navigation: replaces the last component of the source text by `name`.
    void NavigateToEntry(const CString& name);

    CopyEngine m_engine{ *this };

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    DECLARE_MESSAGE_MAP()
};
