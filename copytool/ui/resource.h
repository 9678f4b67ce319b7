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

// The prompts' texts, in the string table of each language, in the order of
// their kinds (copy_operator.h). "%1" and "%2" stand for a name or numbers.
#define IDS_FILE_TOO_LARGE 301
#define IDS_DISK_FULL 302
#define IDS_NEXT_PIECE_DISK 303
#define IDS_JOIN_POSITION_WRONG 304
#define IDS_JOIN_DISK_FULL 305
#define IDS_FILE_IO_ERROR 306
#define IDS_SPLIT_INFO_EXISTS 307
#define IDS_DATA_WRONG 308
// The lines below prompt 6's sentence: the disk of a set a file is on, and
// an error code the system has no words for.
#define IDS_ON_DISK 309
#define IDS_ERROR_CODE 310
