// The attributes to create a file with when an existing file of that name
// is replaced. Windows refuses to replace a hidden or system file with
// CREATE_ALWAYS and FILE_ATTRIBUTE_NORMAL (access denied), so the new file
// is asked for with the existing file's hidden and system bits; it gets
// its real attributes when it is complete. Portable: no windows.h.
#pragma once

// `existing` is what GetFileAttributes gave for the name (0xFFFFFFFF when
// there is no such file); the result is the flags-and-attributes argument.
unsigned long CreateAttributesOver(unsigned long existing);
