// Resource ids of ZELTRARg. The numbers are fixed by the dialog template.
#pragma once

#define IDD_ZELTRARG_DIALOG 102
#define IDR_MAINFRAME 128

#define IDE_EXE_PATH 1001
#define IDL_ENTRIES 1002
#define IDB_REMOVE 1004
