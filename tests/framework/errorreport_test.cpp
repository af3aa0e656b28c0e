/*
 * Checks fw::guarded. It returns true when nothing is thrown. On any throw it ends the handler and
 * returns false, showing the failure in a message box and on standard error after the program's
 * name, even when the box itself throws.
 */
#include "framework/errorreport.h"

#include "framework/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReport, FailureEndsTheHandlerAndGoesToMessageBoxAndStandardError)
{
    fw::testing::DialogRecorder recorder;
    bool rest = false;
    ::testing::internal::CaptureStderr();
    const bool succeeded = fw::guarded([&] {
        throw fw::PlatformError("cannot create \"/x/SOUND.bin\": Permission denied");
        rest = true;
    });
    const std::string written = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(rest);
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"cannot create \"/x/SOUND.bin\": Permission denied"}));
    EXPECT_EQ(written, "klangpresse: cannot create \"/x/SOUND.bin\": Permission denied\n");
}

TEST(ErrorReport, AnythingThrownIsReported)
{
    fw::testing::DialogRecorder recorder;
    ::testing::internal::CaptureStderr();
    // An int carries no text, so the box reads "unknown failure".
    EXPECT_FALSE(fw::guarded([] { throw 42; }));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fw::guarded([] {}));
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"unknown failure"}));
}

TEST(ErrorReport, FailingMessageBoxDoesNotEndTheProgram)
{
    fw::testing::setMessageBoxHandler([](const std::string&) { throw std::runtime_error("no box"); });
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fw::guarded([] { throw std::runtime_error("first"); }));
    const std::string written = ::testing::internal::GetCapturedStderr();
    // Reset before the checks, so no later test meets a throwing box.
    fw::testing::resetDialogHandlers();
    // Checked as a prefix, since the failing box may add more output.
    EXPECT_EQ(written.rfind("klangpresse: first\n", 0), 0u) << written;
}

} // namespace
