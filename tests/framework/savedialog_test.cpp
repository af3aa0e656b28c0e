/*
 * Tests fw::SaveDialog, using the settings from soundDialog(), with a fw::testing::DialogRecorder
 * told what to answer. The recorder supplies the name typed at the save prompt and the answer to
 * the replace question, and it keeps the prompts, suggested names and questions it saw. A table
 * test checks when the filter's extension is added to the chosen path. A parameterised suite
 * checks that the replace question names the file that will really be written, and what a No
 * answer leads to. Two short tests cover cancelling and the documents folder.
 */
#include "framework/savedialog.h"

#include "framework/testing.h"
#include "tests/framework/sounddialog.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using fwtest::soundDialog;

TEST(SaveDialog, ChosenNameGetsTheFiltersExtensionOnlyWhenItHasNone)
{
    // Only a file name with no extension of its own gets .bin: an extension of any case, or a
    // different one, is kept, and a dot in a folder name does not count, so /tmp/v1.0/SOUND
    // becomes /tmp/v1.0/SOUND.bin.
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
        // One recorder serves every case; each answer is queued just before its modal dialog is
        // shown.
        recorder.answerSaveWith(testCase.answer);
        const std::optional<fw::FileRef> chosen = soundDialog().showModal();
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path(), testCase.chosen);
    }
    // The prompt text is the one set in soundDialog().
    EXPECT_EQ(recorder.savePrompts.front(), "Save PokEmul Sound File");
}

// The question is asked about the name that is written, the extension
// added, whatever name was typed: a dialog that asks about the typed name
// asks about a file that does not exist.
struct TypedName {
    const char* what;
    const char* typed;
    const char* written;
    bool exists;  // else the folder holds only another file
};

class TypedNameTest : public ::testing::TestWithParam<TypedName> {
protected:
    void SetUp() override
    {
        const TypedName& c = GetParam();
        // Writes a placeholder either under the name that will be written, so the replace question
        // must come, or under an unrelated name, so the folder holds a file but none that clashes.
        std::ofstream(path(c.exists ? c.written : "OTHER.bin"), std::ios::binary) << "old content";
        // Only one answer is queued, a full path in the temporary folder; if the dialog is shown a
        // second time it finds no answer, and the No test relies on that to see it cancelled.
        recorder.answerSavesInTurn({path(c.typed)});
    }

    // Joins a bare file name to the fixture's own temporary folder, which QTemporaryDir removes
    // when the fixture ends.
    std::string path(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }

    std::vector<std::string> questionsAsked() const
    {
        if (!GetParam().exists)
            return {};
        // The question quotes the written name, with .bin added, and not the typed one, and it
        // holds no folder; for the PointAtTheEnd case it names x..bin.
        return {std::string(GetParam().written) + " already exists.\nDo you want to replace it?"};
    }

    QTemporaryDir folder;
    fw::testing::DialogRecorder recorder;
};

TEST_P(TypedNameTest, YesChoosesTheFileThatWasAskedAbout)
{
    recorder.answerReplaceWith(true);
    const std::optional<fw::FileRef> chosen = soundDialog().showModal();
    ASSERT_TRUE(chosen.has_value());
    // Yes accepts the written path, extension included, and not the typed one.
    EXPECT_EQ(chosen->path(), path(GetParam().written));
    EXPECT_EQ(recorder.replaceQuestions, questionsAsked());
}

TEST_P(TypedNameTest, NoShowsTheDialogAgainAsTheUserLeftIt)
{
    recorder.answerReplaceWith(false);
    const std::optional<fw::FileRef> chosen = soundDialog().showModal();
    EXPECT_EQ(recorder.replaceQuestions, questionsAsked());
    // If the file exists, No reopens the dialog: the recorder first saw the suggested name SOUND
    // and then the typed name, and with no second answer queued the dialog returns nothing. If no
    // such file exists, no question is asked and the No answer is never used.
    if (GetParam().exists) {
        // The second dialog is cancelled.
        EXPECT_FALSE(chosen.has_value());
        EXPECT_EQ(recorder.suggestedNames, (std::vector<std::string>{"SOUND", GetParam().typed}));
    } else {
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path(), path(GetParam().written));
    }
}

// The last lambda turns each case's what field into its GoogleTest name; the case with x. shows
// that a name ending in a dot still counts as having no extension and becomes x..bin.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    ::testing::Values(TypedName{"PointAtTheEnd", "x.", "x..bin", true},
                      TypedName{"SuggestedName", "SOUND", "SOUND.bin", true},
                      TypedName{"WithTheExtension", "SOUND.bin", "SOUND.bin", true},
                      TypedName{"NewName", "SOUND", "SOUND.bin", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST(SaveDialog, CancelChoosesNothing)
{
    fw::testing::DialogRecorder recorder;
    EXPECT_FALSE(soundDialog().showModal().has_value());
    // With no answer queued, the prompt is cancelled and is shown once, not again.
    EXPECT_EQ(recorder.savePrompts.size(), 1u);
}

TEST(SaveDialog, DocumentsFolderIsAnExistingFolder)
{
    // Checks only that fw::documentsFolder() names a directory that exists on this machine.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(fw::documentsFolder())).isDir());
}

} // namespace
