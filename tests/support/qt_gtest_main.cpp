// Test entry point for the programs that need a QApplication (view, ui, app).
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "base/free_memory.h"

int main(int argc, char** argv)
{
    // Listing the tests needs no display: CTest lists them before it runs
    // anything, also where only the core tests are run.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // As the program does: a reloaded layout's memory goes back to the system.
    returnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
