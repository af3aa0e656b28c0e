#include "framework/savedialog.h"

#include "framework/testing.h"
#include "tests/framework/sounddialog.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using fwtest::soundDialog;

TEST(SaveDialog, ChosenNameGetsTheFiltersExtensionOnlyWhenItHasNone)
{
    const struct {
        const char* answer;
        const char* chosen;
    } cases[] = {
        {"/tmp/SOUND", "/tmp/SOUND.bin"},
        {"/tmp/SOUND.bin", "/tmp/SOUND.bin"},
        {"/tmp/sound.BIN", "/tmp/sound.BIN"},
        {"/tmp/sound.dat", "/tmp/sound.dat"},
        {"/tmp/v1.0/SOUND", "/tmp/v1.0/SOUND.bin"},
    };
    fw::testing::DialogRecorder recorder;
    for (const auto& testCase : cases) {
        recorder.answerSaveWith(testCase.answer);
        const std::optional<fw::FileRef> chosen = soundDialog().showModal();
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path(), testCase.chosen);
    }
    EXPECT_EQ(recorder.savePrompts.front(), "Save PokEmul Sound File");
}

TEST(SaveDialog, CancelChoosesNothing)
{
    fw::testing::DialogRecorder recorder;
    EXPECT_FALSE(soundDialog().showModal().has_value());
    EXPECT_EQ(recorder.savePrompts.size(), 1u);
}

TEST(SaveDialog, DocumentsFolderIsAnExistingFolder)
{
    EXPECT_TRUE(QFileInfo(QString::fromStdString(fw::documentsFolder())).isDir());
}

} // namespace
