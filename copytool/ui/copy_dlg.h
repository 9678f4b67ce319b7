// CCopyDlg: ZELTRA's main dialog. It browses the source, and shows what a
// run of the Copy command reports; the run itself is the job runner's
// (job_runner.h), which works on a thread of its own and reaches the
// person only through this dialog as its view. Every report and prompt is
// handed to the window's thread, which alone writes the status line, the
// caption, the taskbar button and the lists, and keeps answering the
// system while the run works. The view's operations are private here,
// and reached through RunView.
// The operations are spread over one source file per group:
//   copy_dlg.cpp           construction, data exchange, start-up, painting
//   copy_dlg_browse.cpp    the source listing and list navigation
//   copy_dlg_copy.cpp      the Copy command: the run's thread, the window's input meanwhile
//   copy_dlg_report.cpp    what a run reports, shown
//   copy_dlg_prompt.cpp    the operator's prompts
//   copy_dlg_taskbar.cpp   the taskbar button
//   copy_dlg_drop.cpp      files dropped from Explorer
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "job_runner.h"
#include "resource.h"
#include "run_progress.h"
#include "run_view.h"
#include "source_listing.h"
#include "steady_rate.h"
#include "taskbar_button.h"

class CCopyDlg : public CDialog, public RunView {
public:
    enum { IDD = IDD_ZELTRA_DIALOG };

    explicit CCopyDlg(CWnd* parent = nullptr);
    ~CCopyDlg() override = default;

private:
    // Path browsing.
    void OnChangeSource();
    void OnChangeDest();
    void OnDblclkFolderList();
    void OnDblclkFileList();
    // The double-click navigation: replaces the last component of the source text by `name`.
    void NavigateToEntry(const CString& name);
    // Fills the file and folder lists from `listing`, the first file selected.
    void FillLists(const SourceListing& listing);
    // Enables Copy when files are listed and a destination is set.
    void EnableCopyIfReady();
    // Files dropped from Explorer fill the source or the destination field.
    void AcceptDroppedFiles();
    void OnDropFiles(HDROP drop);
    // Explorer made the window's taskbar button afresh.
    LRESULT OnTaskbarButtonCreated(WPARAM, LPARAM);

    // The Copy command: one run of the job runner on a thread of its own;
    // returns when the run has ended.
    void OnCopy();
    // Close during a run asks the run to stop after the file in work; the
    // window closes once it has ended.
    void OnCancel() override;
    // Handles the window's messages until `thread` has ended.
    void WaitForRun(HANDLE thread);
    // Input to the window during a run that is not handled now: true when
    // `message` was taken (a right-button press asks the run to stop; keys
    // and clicks for the fields, lists and boxes wait until the run ends;
    // files dropped on the window are refused).
    bool TakeInputDuringRun(const MSG& message);
    // Runs `work` on the window's thread and waits for it.
    void OnWindowThread(const std::function<void()>& work);
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    // The paths and boxes the dialog shows: the job of a run without a script.
    JobEntry ShownJob() const;

    // The view of the run. Called on the run's thread; each hands what it
    // shows to the window's thread. Progress is handed over a few times a
    // second at most, the rest at once.
    bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override;
    bool StopRequested() override;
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
    // On the window's thread: a prompt's box, and its answer.
    bool ShowPrompt(PromptKind kind, const char* text, long long number1, long long number2);
    void ShowStatus(const char* status);
    // The caption and the taskbar button as m_progress has them, and the
    // file in work selected.
    void ShowProgress();
    // Hands the progress to the window's thread when it is due.
    void ProgressMoved();
    // Selects the entry of the file in work in the file list, when the list
    // does not show it yet. It is selected before anything else the run
    // shows: a prompt, a status, its end.
    void SelectFileInWork();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    JobRunner m_runner{ *this };
    // What the file and folder lists show while no run works: the names as
    // the code page can, with their exact names and what the listing read
    // of them. A run takes it over and hands back what it ended with.
    SourceListing m_listing;

    // The run in work. The progress and the file in work are written on
    // the run's thread and read on the window's only while the run's
    // thread waits for it.
    bool m_bRunning = false;
    std::atomic<bool> m_bStopRequested{ false };
    bool m_bCloseAfterRun = false;
    DWORD m_windowThread = 0;
    std::vector<MSG> m_heldInput;
    RunProgress m_progress;
    SteadyRate m_progressRate{ std::chrono::milliseconds(250) };
    int m_nFileInWork = -1;
    bool m_bFileLoopEnded = false;
    CString m_strTitle;  // the caption of the idle window, from the template
    std::string m_shownCaption;
    TaskbarButton m_taskbar;

    // Controls and their values.
    CEdit m_editSource;
    CEdit m_editStatus;
    CButton m_btnClose;
    CButton m_btnCopy;
    CListBox m_listFiles;
    CString m_strSource;
    CString m_strSourceFile;  // the selected file entry's text
    CString m_strDest;
    CString m_strFolder;  // the selected folder entry's text
    int m_bRestore = 0;
    CString m_strStatus;
    int m_bNewerOnly = 1;
    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};
