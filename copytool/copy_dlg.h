// CCopyDlg: ZELTRA's main dialog and the one record of all its state. The
// operations are spread over one source file per group of operations:
//   copy_dlg.cpp          construction, data exchange, start-up, painting
//   copy_dlg_browse.cpp   the source refresh, path tests and list navigation
//   copy_dlg_copy.cpp     the Copy command and the restore run
//   copy_dlg_file.cpp     whole-file copy, disk measures, folder creation
//   copy_dlg_divide.cpp   the dividing copy
//   copy_dlg_restore.cpp  appending a piece to a joined file
//   copy_dlg_splitinfo.cpp  the split-information file
//   copy_dlg_prompt.cpp   the operator prompts
//   copy_dlg_script.cpp   the command line and the job script
#pragma once

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "file.h"
#include "resource.h"

class CCopyDlg : public CDialog {
public:
    enum { IDD = IDD_ZELTRA_DIALOG };
    enum { kMaxJobs = 128, kJobPathSize = 512 };

    explicit CCopyDlg(CWnd* parent = nullptr);
    ~CCopyDlg() override = default;

    // True once a scripted run has been started by painting in this process.
    static bool AutoStartHasRun();

    // Path browsing.
    void OnChangeSource();
    void OnChangeDest();
    void OnDblclkFolderList();
    void OnDblclkFileList();
    int IsFolder(const char* path);
    int IsFile(const char* path);

    // The Copy command.
    void OnCopy();

    // Whole-file copy and disk measures. Byte counts are 64-bit.
    int CopyOneFile(const char* sourcePath, const char* destPath);
    bool IsUpToDate(const char* path, long long lastWriteTime);
    int GetDriveNumber(const char* path);
    long long GetClusterBytes(const char* path);
    long long GetFreeBytes(const char* path);
    // The same figure for the drive of a file open at `path`, asked through
    // its handle (cheaper, for the measure after every block).
    long long GetFreeBytes(const CFile& openFile, const char* path);
    long long GetFileLength(const char* path);
    void CreateDestFolders(const char* folder);

    // Dividing copy and restore.
    int DivideCopy(const char* sourcePath, const char* destPath);
    int RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength);
    int WriteSplitInfo(const char* destPath, const char* sourcePath, int nextPiece, long long bytesSoFar);
    long long ReadSplitInfo(const char* infoPath, char* nameLine, char* pieceLine);
    int AskOperator(int kind, const char* text, long long number1, long long number2);

    // Command line and job script.
    int ParseCommandLine(CString& scriptPath);
    int LoadJobScript(CString scriptPath);

    // The job table and the values the operations hand to each other.
    int m_jobNewerOnly[kMaxJobs];
    int m_nJobCount;
    int m_jobRestore[kMaxJobs];
    char m_jobSource[kMaxJobs][kJobPathSize];
    char m_jobDest[kMaxJobs][kJobPathSize];
    int m_bScriptLoaded;
    CString m_strScriptPath;
    char m_szRestoredName[1024];
    char m_szSourceDir[255];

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
        long long clusterBytes = 0;
        bool restorePending = false;
        CString infoPath;
        bool resumeAfterNestedRun = false;
    };
    enum class JobOutcome { Finished, EndedEarly, StartNestedRun };

    JobOutcome RunJob(CopyRun& run);
    void StartJob(CopyRun& run);
    void FindSplitInfoFile(CopyRun& run);
    // Copies every listed file; false when the run ended early.
    bool CopyListedFiles(const CopyRun& run);
    // Whole-file or dividing copy of one file; false when the run ended early.
    bool CopyOrDivide(const CopyRun& run, const CString& sourcePath, const CString& destPath);
    JobOutcome JoinNextPiece(CopyRun& run);
    void EndJob();
    void EndRunEarly(const char* status);
    // Shows a status text at once, without returning to the message loop.
    void ShowStatus(const char* status);

    // Enables Copy when files are listed and a destination is set.
    void EnableCopyIfReady();
    // The double-click navigation: replaces the last component of the source text by `name`.
    void NavigateToEntry(const CString& name);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    DECLARE_MESSAGE_MAP()
};
