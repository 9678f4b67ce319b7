#include "mbcs_text.h"

#include <cstring>

namespace {

// Length in bytes of the UTF-8 character that starts at s[i]: its lead
// byte's count, as far as continuation bytes follow. A byte that is no
// lead byte, or a sequence cut short, stands alone.
int CharLength(const char* s, int length, int i)
{
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const int count = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    for (int k = 1; k < count; ++k) {
        if (i + k >= length || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return count;
}

}  // namespace

int CharBytesMb(const char* s, int length, int i)
{
    return CharLength(s, length, i);
}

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
        if (n > 1) {
            // Byte for byte: a shorter prefix ends at its NUL, which no
            // byte of the character equals.
            for (int k = 0; k < n; ++k)
                if (text[i + k] != prefix[i + k])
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
