// Reads and prepares keys under HKEY_CLASSES_ROOT for the tests of the registration,
// with the registry functions directly, independent of the program's code.
// Keys and values are UTF-8, read and written through the UTF-16 functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The default value of `key`, or "<absent>" when the key or value is missing.
std::string DefaultValue(const char* key);
bool KeyExists(const char* key);
// Names of the values ("" is the default value) and of the subkeys of `key`.
std::vector<std::string> ValueNames(const char* key);
std::vector<std::string> SubkeyNames(const char* key);
void WriteDefaultValue(const char* key, const char* text);
// Removes `key` with everything below it; nothing when it is missing.
void DeleteTree(const char* key);

// Unregisters the script type: removes the keys ZLTfile and .ZLT.
void RemoveScriptType();
// The script type unregistered when this object is made and again when it
// goes, however the test ends.
class ScriptTypeRemoved {
public:
    ScriptTypeRemoved() { RemoveScriptType(); }
    ~ScriptTypeRemoved() { RemoveScriptType(); }
    ScriptTypeRemoved(const ScriptTypeRemoved&) = delete;
    ScriptTypeRemoved& operator=(const ScriptTypeRemoved&) = delete;
};

// Denies everyone `rights` on `key` (created when missing) for the life of
// this object, as a key that belongs to someone else would.
class DeniedKey {
public:
    DeniedKey(const char* key, DWORD rights);
    ~DeniedKey();
    DeniedKey(const DeniedKey&) = delete;
    DeniedKey& operator=(const DeniedKey&) = delete;

private:
    std::string m_key;
};
