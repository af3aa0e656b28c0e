#include "framework/application.h"

#include "framework/testing.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Steps = std::vector<std::string>;

class RecordingApplication : public fw::Application {
public:
    explicit RecordingApplication(Steps& steps) : steps_(steps) {}
    void Event_Open() override { steps_.push_back("Open"); }

private:
    Steps& steps_;
};

class StartUp : public ::testing::Test {
protected:
    ~StartUp() override { fw::registerApplication(nullptr); }

    fw::StartupSteps recordingSteps()
    {
        return {[this] {
                    steps.push_back("early");
                    application = std::make_unique<RecordingApplication>(steps);
                    fw::VersionData version;
                    version.major = 1;
                    application->setVersion(version);
                    fw::registerApplication(application.get());
                },
                [this] { steps.push_back("default view"); }};
    }

    Steps steps;
    std::unique_ptr<RecordingApplication> application;
};

TEST_F(StartUp, RunsTheStepsInOrderThenTheOpenEvent)
{
    EXPECT_TRUE(fw::startUp(recordingSteps()));
    EXPECT_EQ(steps, (Steps{"early", "default view", "Open"}));
    EXPECT_EQ(fw::application(), application.get());
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0"));
}

TEST_F(StartUp, FailingStepIsReportedAndEndsTheStartUp)
{
    fw::testing::DialogRecorder recorder;
    fw::StartupSteps failing = recordingSteps();
    failing.makeDefaultView = [] { throw std::runtime_error("cannot build the window"); };
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fw::startUp(failing));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(steps, (Steps{"early"}));
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"cannot build the window"}));
}

TEST_F(StartUp, ApplicationObjectUnregistersWhenItGoes)
{
    EXPECT_TRUE(fw::startUp(recordingSteps()));
    application.reset();
    EXPECT_EQ(fw::application(), nullptr);
}

} // namespace
