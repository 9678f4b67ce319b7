// The texts ZELTRARg shows the person, in both of its languages: Japanese on
// a Japanese interface (to the character, as they have always read), plain
// English on any other. Texts are UTF-8.
#pragma once

#include <windows.h>

#include <string>

#include "test_text.h"

struct UiText {
    const char* japanese;
    const char* english;
};

// The window's three texts of its own (captions and button texts are the
// same in both languages).
const UiText kIntroText = {
    "ZELTRA.EXE用スクリプトファイル(*.ZLT)を，ZELTRA.EXEに関連付けします。\nZELTRA.EXEのフルパスを指定してください。",
    "Associates ZELTRA job scripts (*.ZLT) with ZELTRA.EXE.\nType the full path of ZELTRA.EXE.",
};
const UiText kPathGroupText = { "ZELTRA.EXEのフルパス", "Full path of ZELTRA.EXE" };
const UiText kListHintText = {
    "リストボックス項目のダブルクリックでフルパスに付加",
    "Double-click a name to add it to the path.",
};

// The message boxes. A failure box reads the failure, the key under
// HKEY_CLASSES_ROOT and the reason, one to a line.
const UiText kRegisteredText = { "*.ZLTの関連付けを行ないました。", "*.ZLT files are now associated with ZELTRA.EXE." };
const UiText kAskRemoveText = {
    "*.ZLTの関連付け情報を削除します。",
    "The association of *.ZLT files will be removed.\n\nClick OK to remove it, or Cancel to keep it.",
};
const UiText kRegisterFailedText = {
    "*.ZLTの関連付けを行なえませんでした。",
    "*.ZLT files could not be associated with ZELTRA.EXE.",
};
const UiText kRemoveFailedText = {
    "*.ZLTの関連付け情報を削除できませんでした。",
    "The association of *.ZLT files could not be removed.",
};
const UiText kNoRightText = {
    "レジストリを変更する権限がありません。管理者として実行してください。",
    "You do not have permission to change the registry. Right-click ZELTRARg and choose Run as administrator.",
};

// True when the program must speak Japanese to this process's user (a test
// process runs under the same interface language as the program it drives).
inline bool JapaneseInterface()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

inline std::wstring InLanguage(const UiText& text, bool japanese)
{
    return Wide(japanese ? text.japanese : text.english);
}

// `text` as the program must show it to this process's user.
inline std::wstring InUiLanguage(const UiText& text)
{
    return InLanguage(text, JapaneseInterface());
}
