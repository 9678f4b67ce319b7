#include "path_names.h"

#include "mbcs_text.h"
#include "path_split.h"

std::wstring BareNameOf(const wchar_t* path)
{
    const std::wstring text = path;
    const size_t separator = text.find_last_of(L"\\:");
    return separator == std::wstring::npos ? text : text.substr(separator + 1);
}

std::string BareNameOf(const char* path)
{
    const PathParts parts = SplitPath(path);
    return (parts.name + parts.ext).str();
}

std::string NameKey(const std::string& name)
{
    std::string key = name;
    if (!key.empty())
        MakeUpperMb(&key[0], static_cast<int>(key.size()));
    return key;
}
