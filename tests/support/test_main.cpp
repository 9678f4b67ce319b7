// Entry of every test program: the test application object and GoogleTest.
#include <gtest/gtest.h>

#include "test_app.h"

namespace {
TestApp g_testApp;
}

// The Help command's id, as the framework routes it (ID_HELP).
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(57670, OnHelpRequest)
END_MESSAGE_MAP()

TestApp& TheTestApp()
{
    return g_testApp;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
