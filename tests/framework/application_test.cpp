#include "framework/application.h"

#include "framework/savedialog.h"
#include "framework/testing.h"
#include "tests/childprocess.h"
#include "tests/framework/sounddialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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

// Runs `steps` the way a program's main() does, in a child process that
// has no runtime yet (childprocess::kRuntimeLeftToTheTest).
int runAsAProgram(const fw::StartupSteps& steps)
{
    char programName[] = "framework_tests";
    char* arguments[] = {programName, nullptr};
    return fw::runApplication(1, arguments, steps);
}

// Qt reads the user's locale from the environment once, when the process
// starts; so each locale runs in a child process, which this mark names.
constexpr char kLocaleMark[] = "KLANGPRESSE_PLATFORM_TEXTS_LANG";

struct PlatformTextsCase {
    const char* lang;
    const char* accept;  // the save dialog's buttons
    const char* cancel;
    const char* copy;  // an entry of a text field's context menu
    const char* replace;  // the question before an existing SOUND.bin is replaced
};

constexpr PlatformTextsCase platformTextsCases[] = {
    {"de_DE.UTF-8", "Speichern", "Abbrechen", "Kopieren",
     "Die Datei SOUND.bin existiert bereits.\nSoll sie überschrieben werden?"},
    {"C", "Save", "Cancel", "Copy", "SOUND.bin already exists.\nDo you want to replace it?"},
};

// What the real save dialog shows; the buttons without their mnemonic marks.
struct ShownDialog {
    std::string title;
    std::string prompt;
    std::string name;
    std::string accept;
    std::string cancel;
};

std::string withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')).toStdString(); }

ShownDialog showRealSaveDialog()
{
    ShownDialog shown;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        shown.title = dialog->windowTitle().toStdString();
        shown.prompt = dialog->labelText(QFileDialog::FileName).toStdString();
        // Without the extension that the dialog adds to the name it shows.
        shown.name = QFileInfo(dialog->selectedFiles().value(0)).completeBaseName().toStdString();
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    shown.accept = withoutMnemonic(button->text());
                else if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                    shown.cancel = withoutMnemonic(button->text());
            }
        }
        dialog->reject();
    };
    QTimer::singleShot(0, answer);

    EXPECT_FALSE(fwtest::soundDialog().showModal().has_value());
    return shown;
}

// The question the save dialog asks when the suggested name is taken.
std::string replaceQuestion()
{
    QTemporaryDir folder;
    std::ofstream(folder.filePath(QStringLiteral("SOUND.bin")).toStdString()) << "old content";
    fw::testing::DialogRecorder recorder;
    recorder.answerSavesInTurn({folder.filePath(QStringLiteral("SOUND")).toStdString()});
    recorder.answerReplaceWith(false);
    (void)fwtest::soundDialog().showModal();
    return recorder.replaceQuestions.empty() ? "(none)" : recorder.replaceQuestions.front();
}

// The copy entry of a text field's context menu, without mnemonic and key;
// the entry is known by its key, which follows a tab.
std::string copyEntry()
{
    const QString copyKey = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        if (text.section(QLatin1Char('\t'), 1) == copyKey)
            return withoutMnemonic(text.section(QLatin1Char('\t'), 0, 0));
    }
    return "(none)";
}

// The child starts the runtime the way the programs do, through
// runApplication(), and looks at Qt's texts once start-up is done.
TEST(PlatformTexts, FollowTheUsersLocaleWhileTheProgramsTextsStay)
{
    if (const QByteArray lang = qgetenv(kLocaleMark); !lang.isEmpty()) {
        const PlatformTextsCase* testCase = nullptr;
        for (const PlatformTextsCase& candidate : platformTextsCases) {
            if (lang == candidate.lang)
                testCase = &candidate;
        }
        ASSERT_NE(testCase, nullptr) << lang.constData();
        ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the runtime must be left to runApplication()";

        ShownDialog shown;
        std::string copy;
        std::string replace;
        fw::StartupSteps steps;
        steps.makeDefaultView = [&] {
            QTimer::singleShot(0, [&] {
                shown = showRealSaveDialog();
                copy = copyEntry();
                replace = replaceQuestion();
                fw::quit();
            });
        };
        ASSERT_EQ(runAsAProgram(steps), 0);

        EXPECT_EQ(shown.accept, testCase->accept)
            << "Qt's translations are looked for in "
            << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
            << " (Debian: qt6-translations-l10n, which scripts/setup installs)";
        EXPECT_EQ(shown.cancel, testCase->cancel);
        EXPECT_EQ(copy, testCase->copy);
        EXPECT_EQ(replace, testCase->replace);
        EXPECT_EQ(shown.title, "Title Property");
        EXPECT_EQ(shown.prompt, "Save PokEmul Sound File");
        EXPECT_EQ(shown.name, "SOUND");
        return;
    }

    for (const PlatformTextsCase& testCase : platformTextsCases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(overriding));
        environment.insert(QStringLiteral("LANG"), QLatin1String(testCase.lang));
        environment.insert(QLatin1String(kLocaleMark), QLatin1String(testCase.lang));
        environment.insert(QLatin1String(childprocess::kRuntimeLeftToTheTest), QStringLiteral("1"));
        const childprocess::Outcome child = childprocess::runCurrentTest(environment);
        ASSERT_TRUE(child.started) << child.error;
        EXPECT_TRUE(child.passed) << "under LANG=" << testCase.lang << ":\n" << child.output;
    }
}

// Set in the child of the test below.
constexpr char kEndedByThePlatformMark[] = "KLANGPRESSE_ENDED_BY_THE_PLATFORM";

// Held for the whole process and released by the shut-down step, as the
// programs hold their windows.
struct HeldUntilShutDown {
    bool holding = false;
    ~HeldUntilShutDown()
    {
        if (holding)
            std::fputs("the held window was torn down by exit()\n", stderr);
    }
} heldWindow;

// Qt's X11 connection calls exit() from the event loop when the X server
// goes away; destroying the windows then, against a display that is gone,
// crashes. The process ends at once, with the status given to exit().
TEST(ProgramEndedByThePlatform, EndsAtOnceWithoutTearingDownItsWindows)
{
    if (qEnvironmentVariableIsSet(kEndedByThePlatformMark)) {
        fw::StartupSteps steps;
        steps.makeDefaultView = [] {
            heldWindow.holding = true;
            QTimer::singleShot(0, [] { std::exit(3); });
        };
        steps.shutDown = [] { heldWindow.holding = false; };
        runAsAProgram(steps);
        ADD_FAILURE() << "the event loop ended by itself";
        return;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kEndedByThePlatformMark), QStringLiteral("1"));
    environment.insert(QLatin1String(childprocess::kRuntimeLeftToTheTest), QStringLiteral("1"));
    const childprocess::Outcome child = childprocess::runCurrentTest(environment);
    ASSERT_TRUE(child.started) << child.error;
    EXPECT_FALSE(child.crashed) << child.output;
    EXPECT_EQ(child.exitCode, 3) << child.output;
    EXPECT_EQ(child.output.find("torn down"), std::string::npos) << child.output;
}

} // namespace
