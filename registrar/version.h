// Version of ZELTRARg, for the version resource.
#pragma once

#define ZELTRARG_VERSION_NUMBERS 1, 1, 0, 0
#define ZELTRARG_VERSION_TEXT "1.1.0.0"
