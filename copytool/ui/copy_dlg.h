// CCopyDlg: ZELTRA's main dialog. It browses the source, takes the job a
// run of the Copy command copies from its fields, and shows what the run
// shows in it (run_window.h); the run itself is the job runner's
// (job_runner.h), hosted by the dialog's RunHost (run_host.h), which runs it
// on a thread of its own and hands every report and prompt to the window's
// thread.
// The operations are spread over one source file per group:
//   copy_dlg.cpp           construction, data exchange, start-up, painting
//   copy_dlg_browse.cpp    the source listing and list navigation
//   copy_dlg_copy.cpp      the Copy command and Close during a run
//   copy_dlg_run.cpp       what a run shows in the dialog
//   copy_dlg_drop.cpp      files dropped from Explorer
#pragma once

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "job_runner.h"
#include "resource.h"
#include "run_host.h"
#include "run_window.h"
#include "source_listing.h"

class CCopyDlg : public CDialog, public RunWindow {
public:
    enum { IDD = IDD_ZELTRA_DIALOG };

    explicit CCopyDlg(CWnd* parent = nullptr);
    ~CCopyDlg() override = default;

protected:
    // The dialog as a run shows in it, called by its host on the window's thread.
    HWND RunWindowHandle() const override { return m_hWnd; }
    void TakeShownJob() override;
    void ShowJob(const JobEntry& job) override;
    void ShowListing(const SourceListing& listing) override;
    void RemoveEntry(int index) override;
    void SelectEntry(int index) override;
    void ShowStatus(const char* status) override;
    void ShowJobEndStatus(const char* status) override;
    void EnableCopy(bool always) override;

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

    // The Copy command: one run of the job runner; returns when the run has ended.
    void OnCopy();
    // Close during a run asks the run to stop after the file in work; the
    // window closes once it has ended.
    void OnCancel() override;
    // The paths and boxes the dialog shows: the job of a run without a script.
    JobEntry ShownJob() const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    RunHost m_host{ *this };
    JobRunner m_runner{ m_host };
    // What the file and folder lists show while no run works: the names,
    // and what the listing read of them. A run takes it over and hands back what it ended with.
    SourceListing m_listing;

    // Controls and their values.
    CEdit m_editSource;
    CEdit m_editStatus;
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
