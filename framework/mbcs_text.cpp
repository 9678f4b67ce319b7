#include "mbcs_text.h"

#include <cstring>

#include "lead_byte.h"

namespace {

// Length in bytes of the character that starts at s[i]; a lead byte at the
// very end of the text stands alone.
int CharLength(const char* s, int length, int i)
{
    if (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < length && s[i + 1] != '\0')
        return 2;
    return 1;
}

}  // namespace

int FindCharMb(const char* s, int length, char c, int start)
{
    for (int i = 0; i < length; i += CharLength(s, length, i)) {
        if (i >= start && s[i] == c)
            return i;
    }
    return -1;
}

int FindLastCharMb(const char* s, int length, char c)
{
    int found = -1;
    for (int i = 0; i < length; i += CharLength(s, length, i)) {
        if (s[i] == c)
            found = i;
    }
    return found;
}

char LastCharMb(const char* s, int length)
{
    int last = -1;
    int lastLength = 0;
    for (int i = 0; i < length; i += lastLength) {
        last = i;
        lastLength = CharLength(s, length, i);
    }
    return last >= 0 && lastLength == 1 ? s[last] : '\0';
}

int FindTextMb(const char* s, int length, const char* sub, int start)
{
    const int subLength = static_cast<int>(std::strlen(sub));
    if (start > length)
        return -1;  // stepping on past the end would read behind the text
    for (int i = 0; i + subLength <= length; i += CharLength(s, length, i)) {
        if (i >= start && std::memcmp(s + i, sub, subLength) == 0)
            return i;
    }
    return -1;
}

bool StartsWithNoCaseMb(const char* text, const char* prefix)
{
    const int length = static_cast<int>(std::strlen(text));
    int i = 0;
    while (prefix[i] != '\0') {
        if (i >= length)
            return false;
        const int n = CharLength(text, length, i);
        if (n == 2) {
            if (text[i] != prefix[i] || text[i + 1] != prefix[i + 1])
                return false;
        } else {
            char a = text[i];
            char b = prefix[i];
            if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
            if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
            if (a != b)
                return false;
        }
        i += n;
    }
    return true;
}

void MakeUpperMb(char* s, int length)
{
    for (int i = 0; i < length; i += CharLength(s, length, i)) {
        if (s[i] >= 'a' && s[i] <= 'z')
            s[i] = static_cast<char>(s[i] - 'a' + 'A');
    }
}
