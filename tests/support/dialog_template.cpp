/*
 * Reads an extended dialog template out of a module's resources into DialogTemplate and
 * TemplateItem values, and lists the resource names of a type. The module is loaded as a data
 * file, and the template resource is found and locked. A Reader cursor then walks the raw bytes
 * field by field in the order the format lays them down. Every field must be read, even an ignored
 * one, so that the cursor lands on the next field. All strings are copied out before the module is
 * freed, and WindowsPath puts a Unix path on drive Z:.
 */
#include "dialog_template.h"

#include <stdexcept>

#include "test_text.h"

namespace {

class Reader {
public:
    explicit Reader(const BYTE* data) : m_data(data) {}
    // memcpy reads the value at any byte alignment of the position.
    WORD Word() { WORD v; memcpy(&v, m_data + m_pos, 2); m_pos += 2; return v; }
    DWORD Dword() { DWORD v; memcpy(&v, m_data + m_pos, 4); m_pos += 4; return v; }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() { return m_data[m_pos++]; }
    std::wstring String()
    {
        std::wstring s;
        // Reads UTF-16 units up to the zero terminator, which is consumed but not stored.
        for (WORD c = Word(); c != 0; c = Word())
            s += static_cast<wchar_t>(c);
        return s;
    }
    // A string or 0xFFFF followed by an ordinal.
    std::wstring StringOrOrdinal(bool* present = nullptr)
    {
        // The first word decides the form: 0 means none and gives an empty string, 0xFFFF means a
        // numeric ordinal follows, and anything else is the first character of an inline string.
        // Example: FFFF 0080 gives "#128".
        const WORD first = Word();
        if (present)
            *present = first != 0;
        if (first == 0)
            return std::wstring();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Word());
        std::wstring s(1, static_cast<wchar_t>(first));
        return s + String();
    }
    // Rounds the position up to a multiple of four, counted from the template's start: 13 becomes
    // 16, and 16 stays 16.
    void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<size_t>(3); }
    void Skip(size_t n) { m_pos += n; }

private:
    const BYTE* m_data;
    size_t m_pos = 0;
};

// Maps the predefined class ordinals an item may carry to their class names; any other name or
// ordinal is returned as read.
std::wstring ClassFromOrdinal(const std::wstring& name)
{
    if (name == L"#128") return L"Button";
    if (name == L"#129") return L"Edit";
    if (name == L"#130") return L"Static";
    if (name == L"#131") return L"ListBox";
    if (name == L"#132") return L"ScrollBar";
    if (name == L"#133") return L"ComboBox";
    return name;
}

HMODULE LoadAsData(const std::string& path)
{
    // As a data file, the module is mapped for its resources only and none of its code runs.
    const HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        throw std::runtime_error("cannot load " + path);
    return module;
}

// `language` null: the loader's own choice.
DialogTemplate LoadTemplate(const std::string& modulePath, int templateId, const LANGID* language)
{
    const HMODULE module = LoadAsData(modulePath);
    // Type 5 is the dialog resource type. FindResourceExW takes the type before the name, while
    // FindResourceW takes the name before the type. With a language given, only the template of
    // exactly that language is found.
    const HRSRC resource =
        language ? FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(templateId), *language)
                 : FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));
    if (!resource)
        throw std::runtime_error("no dialog template");
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    Reader r(data);
    DialogTemplate t;
    // The second word is the signature that tells the extended form from the plain DLGTEMPLATE.
    r.Word();  // version
    if (r.Word() != 0xFFFF)
        throw std::runtime_error("not an extended dialog template");
    r.Dword();  // help id
    t.exStyle = r.Dword();
    t.style = r.Dword();
    const WORD count = r.Word();
    t.x = r.Short(); t.y = r.Short(); t.cx = r.Short(); t.cy = r.Short();
    // A non-zero first word means the template names a menu; only its presence is kept.
    r.StringOrOrdinal(&t.hasMenu);
    r.StringOrOrdinal();  // class
    t.title = r.String();
    // The font block is present only when the style carries a set-font bit.
    if (t.style & (DS_SETFONT | DS_SHELLFONT)) {
        t.pointSize = r.Word();
        r.Word();  // weight
        r.Byte();  // italic
        r.Byte();  // character set
        t.typeface = r.String();
    }
    for (WORD i = 0; i < count; ++i) {
        // Each item starts on a DWORD boundary, so the padding after the previous item's data is
        // skipped.
        r.AlignDword();
        TemplateItem item;
        r.Dword();  // help id
        item.exStyle = r.Dword();
        item.style = r.Dword();
        item.x = r.Short(); item.y = r.Short(); item.cx = r.Short(); item.cy = r.Short();
        item.id = static_cast<int>(r.Dword());
        item.className = ClassFromOrdinal(r.StringOrOrdinal());
        item.text = r.StringOrOrdinal();
        // This word counts the bytes of the item's creation data, which are skipped.
        r.Skip(r.Word());
        t.items.push_back(item);
    }
    // Freed only after every string has been copied into t, because data points into the mapped
    // module.
    FreeLibrary(module);
    return t;
}

}  // namespace

DialogTemplate LoadDialogTemplate(const std::string& modulePath, int templateId)
{
    return LoadTemplate(modulePath, templateId, nullptr);
}

DialogTemplate LoadDialogTemplate(const std::string& modulePath, int templateId, LANGID language)
{
    return LoadTemplate(modulePath, templateId, &language);
}

namespace {
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
    if (IS_INTRESOURCE(name))
        names->push_back(L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)));
    else
        names->push_back(name);
    return TRUE;
}
}  // namespace

std::vector<std::wstring> ResourceNames(const std::string& modulePath, LPCWSTR type)
{
    const HMODULE module = LoadAsData(modulePath);
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, type, CollectName, reinterpret_cast<LONG_PTR>(&names));
    FreeLibrary(module);
    return names;
}

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}
