/*
 * Keeps only an existing file's hidden and system bits for creating the new file.
 */
#include "create_attributes.h"

namespace {
const unsigned long kNoFile = 0xFFFFFFFFUL;
const unsigned long kHidden = 0x2, kSystem = 0x4, kNormal = 0x80;
}  // namespace

unsigned long CreateAttributesOver(unsigned long existing)
{
    if (existing == kNoFile)
        return kNormal;
    const unsigned long kept = existing & (kHidden | kSystem);
    // Example: 0x23 gives 0x2; 0x21 keeps nothing and gives normal.
    return kept ? kept : kNormal;
}
