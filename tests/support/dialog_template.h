// Reads a dialog template (DLGTEMPLATEEX) back from a built program's resources.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
    int id;
    std::wstring className;  // "Button", "Edit", "Static", "ListBox", ...
    std::wstring text;       // or "#129" for a resource ordinal
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    bool hasMenu = false;
    std::wstring title;
    WORD pointSize = 0;
    std::wstring typeface;
    std::vector<TemplateItem> items;
};

// Throws std::runtime_error when the module or the template is missing.
DialogTemplate LoadDialogTemplate(const std::string& modulePath, int templateId);
// The template of exactly that language (MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), ...).
DialogTemplate LoadDialogTemplate(const std::string& modulePath, int templateId, LANGID language);

// Names of the resources of a type in the order the module lists them (ids as "#n").
std::vector<std::wstring> ResourceNames(const std::string& modulePath, LPCWSTR type);

// A Unix path as Wine shows it (Z:\...).
std::string WindowsPath(const std::string& unixPath);
