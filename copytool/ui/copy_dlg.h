// CCopyDlg: ZELTRA's main dialog. It browses the source, and shows what a
// run of the Copy command reports; the run itself is the job runner's
// (job_runner.h), which reaches the person through this dialog as its view;
// the view's operations are private here, and reached through RunView.
// The operations are spread over one source file per group:
//   copy_dlg.cpp          construction, data exchange, start-up, painting
//   copy_dlg_browse.cpp   the source listing and list navigation
//   copy_dlg_copy.cpp     the Copy command, and what a run shows
//   copy_dlg_prompt.cpp   the operator: prompts, status line, right-button stop
#pragma once

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "job_runner.h"
#include "resource.h"
#include "run_view.h"
#include "source_listing.h"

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
    // Fills the file and folder lists from m_listing, the first file selected.
    void FillLists();
    // Enables Copy when files are listed and a destination is set.
    void EnableCopyIfReady();

    // The Copy command: one run of the job runner, and its end shown.
    void OnCopy();

    // The operator of the run: a message box owned by the dialog for each
    // prompt, the status line shown at once, and a right-button press
    // waiting in the queue.
    bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override;
    void ShowStatus(const char* status) override;
    bool StopRequested() override;
    // What a run shows as it goes.
    void ShowJob(const JobEntry& job) override;
    void ShowListing(const SourceListing& listing) override;
    void RemoveEntry(int index) override;
    void ShowJobStart() override;
    JobEntry ShownJob() const override;
    void ShowFileInWork(int index, bool paintNow) override;
    void ShowJobEnd(const char* status) override;
    // Selects the entry of the file in work in the file list, when the list
    // does not show it yet: painted at once, or with the window's next
    // paint. It is selected before anything else the run shows: a prompt, a
    // status, its end.
    void SelectFileInWork(bool paintNow);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    JobRunner m_runner{ *this };
    // What the file and folder lists show: the names as the code page can,
    // with their exact names and what the listing read of them.
    SourceListing m_listing;
    int m_nFileInWork = -1;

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
