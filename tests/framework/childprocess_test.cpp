#include "tests/childprocess.h"
#include "tests/permissions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// Set in the child of the test below: how the child's run ends.
constexpr char kChildEnding[] = "KLANGPRESSE_CHILD_ENDING";

// `text` as this test may print it: ctest takes GoogleTest's mark of a
// skipped test anywhere in a test's output for a skip.
std::string shown(std::string text)
{
    for (std::size_t at; (at = text.find(childprocess::kSkippedMark)) != std::string::npos;)
        text.replace(at, sizeof childprocess::kSkippedMark - 1, "[ SKIPPED ]");
    return text;
}

struct ChildEnding {
    const char* how;
    const char* said;  // part of the failure it gives the test
};

void PrintTo(const ChildEnding& c, std::ostream* out) { *out << c.how; }

class ChildThat : public ::testing::TestWithParam<ChildEnding> {};

// A test run in a child is the child's outcome: a child that skips or
// fails fails the test, and what it printed cannot make ctest count the
// test as skipped, which ctest counts as passed.
TEST_P(ChildThat, FailsTheTestWhateverItPrints)
{
    const QByteArray ending = qgetenv(kChildEnding);
    if (ending == "Skips")
        GTEST_SKIP() << "skipped in the child";
    if (ending == "FailsAfterASkippedLine") {
        std::cout << childprocess::kSkippedMark << " a line of an earlier test" << std::endl;
        ADD_FAILURE() << "failed in the child";
        return;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildEnding), QLatin1String(GetParam().how));
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        permissions::rerunInChildWithTheSameRights(environment);
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string failure = failures.GetTestPartResult(0).message();
    EXPECT_NE(failure.find(GetParam().said), std::string::npos) << shown(failure);
    EXPECT_EQ(failure.find(childprocess::kSkippedMark), std::string::npos)
        << "the child's mark of a skip reaches ctest:\n" << shown(failure);
}

INSTANTIATE_TEST_SUITE_P(Endings, ChildThat,
                         ::testing::Values(ChildEnding{"Skips", "the child skipped the test"},
                                           ChildEnding{"FailsAfterASkippedLine", "failed in the child"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.how); });

} // namespace
