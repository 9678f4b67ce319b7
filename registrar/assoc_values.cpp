/*
 * Key names and value texts of the .ZLT association; for example, C:\Z\ZELTRA.EXE gives the icon
 * value C:\Z\ZELTRA.EXE ,2 and the command "C:\Z\ZELTRA.EXE"  "%1".
 */
#include "assoc_values.h"

const char kScriptExtensionKey[] = ".ZLT";
const char kScriptClassKey[] = "ZLTfile";
const char kScriptIconKey[] = "ZLTfile\\DefaultIcon";
const char kScriptCommandKey[] = "ZLTfile\\Shell\\open\\command";

const char kScriptClassName[] = "ZLTfile";
const char kScriptTypeName[] = "ZLT Script";

CString ScriptIconValue(const CString& exePath)
{
    return exePath + " ,2";
}

CString ScriptCommandValue(const CString& exePath)
{
    return "\"" + exePath + "\"  \"%1\"";
}
