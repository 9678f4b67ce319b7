#include "dest_folders.h"

#include "cstring.h"
#include "mbcs_text.h"

namespace {

// Bytes taken by the first `count` whole characters of `text`, so that the
// head never ends inside a multibyte character.
int LeadingCharBytes(const CString& text, int count)
{
    int i = 0;
    for (; count > 0 && i < text.GetLength(); --count)
        i += CharBytesMb(text.GetString(), text.GetLength(), i);
    return i;
}

}  // namespace

std::vector<std::string> DestFolderLevels(const char* folder)
{
    const CString text(folder);
    const int n = text.GetLength();

    // The part that is never created: a drive ("A:"), a drive's root
    // ("A:\") or the root of the current drive ("\").
    CString head, rest;
    if (text.Find(':') >= 0) {
        head = text.Left(LeadingCharBytes(text, 2));
        rest = text.Mid(head.GetLength());
    }
    if (text.Find(":\\") >= 0) {
        head = text.Left(LeadingCharBytes(text, 3));
        rest = text.Mid(head.GetLength());
    }
    if (n > 0 && text[0] == '\\') {
        head = text.Left(1);
        rest = text.Right(n - 1);
    }

    std::vector<std::string> levels;
    for (int p = rest.Find('\\'); p >= 0; p = rest.Find('\\')) {
        head += rest.Left(p);
        rest = rest.Mid(p + 1);
        levels.push_back(head.str());
        head += '\\';
    }
    // A trailing backslash leaves nothing after the last level.
    if (!rest.IsEmpty())
        levels.push_back((head + rest).str());
    return levels;
}
