// Resource ids of ZELTRA. The numbers are fixed by the dialog template.
#pragma once

#define IDD_ZELTRA_DIALOG 102
#define IDR_MAINFRAME 128
#define IDB_CREDIT 129
#define IDI_SPARE 130
#define IDI_SCRIPT 131

#define IDE_SOURCE 1000
#define IDL_FILES 1001
#define IDB_COPY 1002
#define IDE_DEST 1003
#define IDL_FOLDERS 1004
#define IDX_RESTORE 1005
#define IDE_STATUS 1007
#define IDX_NEWER_ONLY 1008
