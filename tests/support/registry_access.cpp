/*
 * Reads, writes and removes keys under HKEY_CLASSES_ROOT through the wide registry functions,
 * converting names and text between UTF-8 and UTF-16. The readers return a marker or an empty list
 * when a key cannot be opened, while the writers throw std::runtime_error. DeniedKey creates a key
 * and replaces its access list with an SDDL text for as long as it lives. When it goes, it sets a
 * full-access list.
 */
#include "registry_access.h"

#include <sddl.h>

#include <stdexcept>

#include "test_text.h"

namespace {

// Sets the key's access list from an SDDL text.
void SetAccess(const std::string& key, const std::string& sddl)
{
    HKEY handle = nullptr;
    // WRITE_DAC is the right needed to replace the key's access list.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(key).c_str(), 0, WRITE_DAC, &handle) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + key + " to change its access");
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(Wide(sddl).c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        throw std::runtime_error("bad access text " + sddl);
    // The descriptor is freed and the handle closed before any throw, so neither stays open on
    // failure.
    const LONG result = RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("cannot change the access of " + key);
}

}  // namespace

std::string DefaultValue(const char* key)
{
    wchar_t buffer[2048] = {};
    // The byte size is one character short of the buffer, so the zeroed last element stays a
    // terminator even when the stored string lacks one.
    DWORD size = sizeof buffer - sizeof buffer[0];
    DWORD type = 0;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<absent>";
    // The empty name reads the key's default value.
    const LONG result = RegQueryValueExW(handle, L"", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        return "<absent>";
    if (type != REG_SZ)
        return "<type " + std::to_string(type) + ">";
    return Utf8Text(buffer);
}

bool KeyExists(const char* key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

std::vector<std::string> ValueNames(const char* key)
{
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    DWORD length = 256;
    // RegEnumValueW overwrites length with the name's length, so it is reset to 256 before each
    // call; enumeration stops at the first code other than success.
    for (DWORD i = 0; RegEnumValueW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = 256)
        names.push_back(Utf8Text(name));
    RegCloseKey(handle);
    return names;
}

std::vector<std::string> SubkeyNames(const char* key)
{
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0; RegEnumKeyW(handle, i, name, 256) == ERROR_SUCCESS; ++i)
        names.push_back(Utf8Text(name));
    RegCloseKey(handle);
    return names;
}

void WriteDefaultValue(const char* key, const char* text)
{
    // RegSetValueW creates the key when it is missing and sets its default value.
    if (RegSetValueW(HKEY_CLASSES_ROOT, Wide(key).c_str(), REG_SZ, Wide(text).c_str(), 0) != ERROR_SUCCESS)
        throw std::runtime_error(std::string("cannot write ") + key);
}

void DeleteTree(const char* key)
{
    // Both results are ignored, so a missing key passes silently.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, Wide(key).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, Wide(key).c_str());
}

void RemoveScriptType()
{
    DeleteTree("ZLTfile");
    DeleteTree(".ZLT");
}

DeniedKey::DeniedKey(const char* key, DWORD rights) : m_key(key)
{
    HKEY handle = nullptr;
    if (RegCreateKeyW(HKEY_CLASSES_ROOT, Wide(key).c_str(), &handle) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + m_key);
    RegCloseKey(handle);
    char sddl[128];
    // A deny entry for everyone (WD) with the given rights comes before the full-access allow
    // entry, so the denial takes effect. Rights 0x2 give "D:(D;;0x2;;;WD)(A;;KA;;;WD)".
    wsprintfA(sddl, "D:(D;;0x%lx;;;WD)(A;;KA;;;WD)", static_cast<unsigned long>(rights));
    SetAccess(m_key, sddl);
}

DeniedKey::~DeniedKey()
{
    try {
        // Grants everyone full access rather than restoring the key's earlier list, and the key
        // itself stays. Errors are swallowed because a destructor must not throw.
        SetAccess(m_key, "D:(A;;KA;;;WD)");
    } catch (...) {
    }
}
