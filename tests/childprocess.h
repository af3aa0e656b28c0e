#pragma once

// Runs the current test again in a child process of the same test program:
// for what a process settles once, at its start, such as its rights or the
// locale that Qt reads from the environment. The environment carries a mark
// of the caller's, by which the child knows it is the child.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace childprocess {

// Set in a child's environment, this mark tells the test program to make no
// Qt runtime of its own (tests/qtmain.cpp): the test makes it, as a program's
// start-up does.
inline constexpr char kRuntimeLeftToTheTest[] = "KLANGPRESSE_TEST_MAKES_THE_RUNTIME";

// GoogleTest's mark of a skipped test, and how it shows in a child's output.
inline constexpr char kSkippedMark[] = "[  SKIPPED ]";
inline constexpr char kSkippedMarkShown[] = "[ skipped in the child ]";

struct Outcome {
    bool started = false;  // false: `error` says why
    bool ranTheTest = false;  // the child got as far as GoogleTest
    bool passed = false;
    bool skipped = false;  // the test skipped itself in the child
    bool crashed = false;  // ended by a signal
    int exitCode = -1;  // when it did not crash
    std::string output;  // the child's standard output and error
    std::string error;
};

// The current test, alone, in a child with `environment`; `launcher` (a
// program and its arguments, such as setpriv) starts the test program when
// given, and `program` stands for the test program when given, such as a
// copy of it that another user may run. Waits for the child's end.
inline Outcome runCurrentTest(const QProcessEnvironment& environment, const QStringList& launcher = {},
                              const QString& program = {})
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromStdString(std::string(test.test_suite_name()) + "." + test.name());
    QStringList command = launcher;
    command << (program.isEmpty() ? QCoreApplication::applicationFilePath() : program)
            << QStringLiteral("--gtest_filter=") + name;

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(command.takeFirst(), command);
    Outcome outcome;
    if (!child.waitForStarted()) {
        outcome.error = child.errorString().toStdString();
        return outcome;
    }
    outcome.started = true;
    child.waitForFinished(-1);
    outcome.output = QString::fromLocal8Bit(child.readAll()).toStdString();
    outcome.ranTheTest = outcome.output.find("[==========]") != std::string::npos;
    // The child's output is shown in this test's, where ctest would take
    // GoogleTest's mark of a skipped test for this test's own: a test
    // whose child skips would count as skipped, and so as passed.
    outcome.skipped = outcome.output.find(std::string(kSkippedMark) + " 1 test") != std::string::npos;
    for (std::size_t at; (at = outcome.output.find(kSkippedMark)) != std::string::npos;)
        outcome.output.replace(at, sizeof kSkippedMark - 1, kSkippedMarkShown);
    outcome.crashed = child.exitStatus() == QProcess::CrashExit;
    if (!outcome.crashed)
        outcome.exitCode = child.exitCode();
    outcome.passed = outcome.exitCode == 0
        && outcome.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    return outcome;
}

} // namespace childprocess
