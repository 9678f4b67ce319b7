// Resource ids of ZELTRARg. The numbers are fixed by the dialog template.
#pragma once

#define IDD_ZELTRARG_DIALOG 102
#define IDR_MAINFRAME 128

#define IDE_EXE_PATH 1001
#define IDL_ENTRIES 1002
#define IDB_REMOVE 1004

// The message boxes' texts, in the string table of each language.
#define IDS_REGISTERED 201
#define IDS_ASK_REMOVE 202
#define IDS_REGISTER_FAILED 203
#define IDS_REMOVE_FAILED 204
#define IDS_NO_RIGHT 205
#define IDS_ERROR_CODE 206  // "%1": the system's error code, when it has no text for it
