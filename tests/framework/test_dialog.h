/*
 * Control ids for the IDD_TEST dialog template used by the dialog tests.
 */
#pragma once
#define IDD_TEST 200
#define IDE_NAME 201
#define IDL_ENTRIES 202
#define IDX_OPTION 203
#define IDB_ACTION 204
