// The shell registration of job scripts: key names and the value texts
// composed from the program path. Portable: no windows.h.
#pragma once

#include "cstring.h"

// Keys under the classes root, in the order Execute writes them.
extern const char kScriptExtensionKey[];  // ".ZLT"
extern const char kScriptClassKey[];      // "ZLTfile"
extern const char kScriptIconKey[];       // "ZLTfile\DefaultIcon"
extern const char kScriptCommandKey[];    // "ZLTfile\Shell\open\command"

extern const char kScriptClassName[];     // the extension's value: "ZLTfile"
extern const char kScriptTypeName[];      // the class's value: "ZLT Script"

// The path as typed, then " ,2": the third icon group of ZELTRA.EXE.
CString ScriptIconValue(const CString& exePath);
// The quoted path, two blanks and the quoted "%1": the command line the
// copy tool reads its script path from.
CString ScriptCommandValue(const CString& exePath);
