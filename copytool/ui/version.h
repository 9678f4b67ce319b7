// Version of ZELTRA, for the version resource.
#pragma once

#define ZELTRA_VERSION_NUMBERS 2, 7, 0, 0
#define ZELTRA_VERSION_TEXT "2.7.0.0"
