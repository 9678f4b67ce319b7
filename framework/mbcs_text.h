// Searches in the programs' own text, UTF-8, that step by whole
// characters: a byte of a multibyte character is never taken for a
// backslash, a colon or a letter. (In UTF-8 none of those bytes is ASCII;
// the stepping also keeps a stray byte of ill-formed text to itself.)
#pragma once

#include <cstddef>

// Length in bytes of the whole character that starts at s[i] (i < length).
int CharBytesMb(const char* s, int length, int i);

// Position of the first / last whole character `c` in s[0..length), or -1.
// `c` must be a single-byte character.
int FindCharMb(const char* s, int length, char c, int start = 0);
int FindLastCharMb(const char* s, int length, char c);

// The last character of s[0..length) when it is a single-byte character;
// '\0' for an empty text or one that ends in a multibyte character.
char LastCharMb(const char* s, int length);

// Position of the first occurrence of `sub` that starts on a character boundary, or -1.
int FindTextMb(const char* s, int length, const char* sub, int start = 0);

// True when `text` begins with `prefix`, comparing ASCII letters without regard
// to case and multibyte characters byte for byte.
bool StartsWithNoCaseMb(const char* text, const char* prefix);

// Upper-cases the ASCII letters a to z in place, leaving multibyte characters alone.
void MakeUpperMb(char* s, int length);
