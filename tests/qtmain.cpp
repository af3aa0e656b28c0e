// Test runner for the widget tests: one QApplication for the whole run,
// offscreen unless a platform is chosen. A test that starts the runtime the
// way the programs do runs alone in a child process without it.
#include "tests/childprocess.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::optional<QApplication> application;
    if (!std::getenv(childprocess::kRuntimeLeftToTheTest))
        application.emplace(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
