// Entry of every test program: a stand-in application object (the dialogs
// load their icons through it) and GoogleTest.
#include <gtest/gtest.h>

#include "app.h"

namespace {
CWinApp g_testApp;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
