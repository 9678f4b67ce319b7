// Searches in 8-bit text of the ANSI code page that step by whole
// characters, so the second byte of a double-byte character (0x5C in 表)
// is never taken for a backslash, a colon or a letter.
#pragma once

#include <cstddef>

// Position of the first / last whole character `c` in s[0..length), or -1.
// `c` must be a single-byte character.
int FindCharMb(const char* s, int length, char c, int start = 0);
int FindLastCharMb(const char* s, int length, char c);

// The last character of s[0..length) when it is a single-byte character;
// '\0' for an empty text or one that ends in a double-byte character (表
// ends in the byte 0x5C, which is no backslash).
char LastCharMb(const char* s, int length);

// Position of the first occurrence of `sub` that starts on a character boundary, or -1.
int FindTextMb(const char* s, int length, const char* sub, int start = 0);

// True when `text` begins with `prefix`, comparing ASCII letters without regard
// to case and double-byte characters byte for byte.
bool StartsWithNoCaseMb(const char* text, const char* prefix);

// Upper-cases the ASCII letters a to z in place, leaving double-byte characters alone.
void MakeUpperMb(char* s, int length);
