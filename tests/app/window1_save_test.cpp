/*
 * Checks what typing an address into the prompt writes. The PC-1600 file carries a 16-byte header
 * block, the routine and the data; the PokEmul file carries no header, and its routine is moved
 * for addresses above the extension. Each test drops the same short tone named kName, has the
 * fixture answer the save dialog, then types an address; the byte constants spell out the whole
 * expected file. Failed writes are reported, keep any old file and keep the prompt for another
 * try. Refused addresses empty the field and open no dialog.
 */
#include "appfixture.h"

#include "tests/iofaults.h"
#include "tests/permissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace apptest {
namespace {

using SaveTest = AppTest;

// The playback routine as assembled for 80C5h, with the delay selector 08
// (8000 samples per second) and the title block of
// "recording-of-a-short-tone.wav" (its first 25 characters).
const std::string kRoutine8000 = hexBytes(
    "CD 0F 81 F3 21 38 81 7E FE FF CA F3 80 47 3E C0"
    "D3 18 CD F5 80 10 FB 7E 47 FE FE 20 04 3E C0 18"
    "02 3E 40 D3 18 CD F5 80 10 FB 23 C3 CC 80 FB C9"
    "C5 E5 21 0E 81 7E 06 0C FE 06 28 08 06 05 FE 08"
    "28 02 06 01 10 FE E1 C1 C9 08 CD 12 01 CD 09 01"
    "3E 0D 11 1E 81 CD EB 00 C9"
    "72 65 63 6F 72 64 69 6E 67 2D 6F 66 2D 61 2D 73 68 6F 72 74 2D 74 6F 6E 65 0D");
// The same routine moved to C0C5h: its eight absolute operands lie 4000h
// higher, the ROM entries stay.
const std::string kRoutine8000AtC0C5 = hexBytes(
    "CD 0F C1 F3 21 38 C1 7E FE FF CA F3 C0 47 3E C0"
    "D3 18 CD F5 C0 10 FB 7E 47 FE FE 20 04 3E C0 18"
    "02 3E 40 D3 18 CD F5 C0 10 FB 23 C3 CC C0 FB C9"
    "C5 E5 21 0E C1 7E 06 0C FE 06 28 08 06 05 FE 08"
    "28 02 06 01 10 FE E1 C1 C9 08 CD 12 01 CD 09 01"
    "3E 0D 11 1E C1 CD EB 00 C9"
    "72 65 63 6F 72 64 69 6E 67 2D 6F 66 2D 61 2D 73 68 6F 72 74 2D 74 6F 6E 65 0D");
// The converted data both targets append after the routine, the same for either load address.
const std::string kData = hexBytes("04 03 05 FF 00 00");
// 29 characters, so the title block's cut to 25 is exercised.
const char* kName = "recording-of-a-short-tone.wav";
// The PC-1600 file of the worked example, loaded at 80C5h: header block,
// routine, data.
const std::string kPC1600FileAt80C5 = hexBytes("FF 10 00 00 10 77 00 00 C5 80 00 C5 80 00 00 0F") + kRoutine8000 + kData;

TEST_F(SaveTest, PC1600FileIsWrittenByteForByte)
{
    start("eng");
    class Window1& w = window();
    dialogs.answerSaveWith(path("SOUND.bin"));
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();

    typeAddress("80C5");

    // 16 header bytes plus the routine plus the 6 bytes of kData make 137.
    ASSERT_EQ(kPC1600FileAt80C5.size(), 137u);
    EXPECT_EQ(readFile(path("SOUND.bin")), kPC1600FileAt80C5);
    EXPECT_EQ(dialogs.savePrompts, std::vector<std::string>{"Save PC-1600 Sound File"});
    // Messages were cleared after the drop, so only the save's success message is left.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 soundfile successfully created !"});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.Label3().text(), "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono");
    EXPECT_EQ(w.TextFieldAudioAdresse().text(), "80C5");  // kept while hidden
}

TEST_F(SaveTest, PokEmulFileWithEnterAndGermanTexts)
{
    start("ger");
    choose("OptionAudioPokEmul");
    dialogs.answerSaveWith(path("SOUND.bin"));
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();

    // Lower-case hex digits and the Enter key are accepted as C0C5 and Return would be.
    typeAddress("c0c5", Qt::Key_Enter);

    // The PokEmul file has no header block and carries the routine moved to C0C5, so 137 - 16 =
    // 121 bytes.
    EXPECT_EQ(readFile(path("SOUND.bin")), kRoutine8000AtC0C5 + kData);
    EXPECT_EQ(dialogs.savePrompts, std::vector<std::string>{"Save PokEmul Sound File"});
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 Soundfile erfogreich erstellt !"});
    EXPECT_FALSE(promptShown());
}

TEST_F(SaveTest, FileLoadedAboveTheExtensionHasItsRoutineMovedToo)
{
    start("eng");
    dialogs.answerSaveWith(path("SOUND.bin"));
    dropWave(kName, makeWave(kThreePeriods));
    typeAddress("C0C5");

    const std::string written = readFile(path("SOUND.bin"));
    ASSERT_EQ(written.size(), 137u);
    // The header bytes at offset 8 follow the typed address; at 80C5 the same place holds C5 80 00
    // C5 80.
    EXPECT_EQ(written.substr(8, 5), hexBytes("C5 C0 00 C5 C0"));
    // The routine starts at offset 16, right after the header block, so 16 + n points into the
    // routine.
    EXPECT_EQ(written.substr(16, 7), hexBytes("CD 0F C1 F3 21 38 C1"));
    EXPECT_EQ(written.substr(16 + 83, 2), hexBytes("1E C1"));
    EXPECT_EQ(written.substr(16 + 75, 2), hexBytes("12 01"));  // ROM entries stay
}

TEST_F(SaveTest, TargetSwitchedWhileThePromptIsShownDoesNotMixTargets)
{
    start("eng");
    dialogs.answerSaveWith(path("SOUND.bin"));
    dropWave(kName, makeWave(kThreePeriods));
    // The switch after the drop does not reach this save. The prompt writes for the target it was
    // shown for, with the PC-1600 dialog title and 137 bytes.
    choose("OptionAudioPokEmul");
    typeAddress("80C5");

    EXPECT_EQ(dialogs.savePrompts, std::vector<std::string>{"Save PC-1600 Sound File"});
    EXPECT_EQ(readFile(path("SOUND.bin")).size(), 137u);
}

TEST_F(SaveTest, CancelledDialogWritesNothingAndHidesThePrompt)
{
    start("eng");
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    // No save answer was set, so the save dialog comes back cancelled.
    typeAddress("80C5");

    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Oops! There's been a mistake.\nPC-1600 soundfile not created!"});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);  // the dropped file only
}

// A destination in a folder that may not be written: a file there that may
// be written is replaced; one that may not, or a new one, cannot be, which
// is reported, keeps the old file and keeps the prompt for another try.
struct LockedDestination {
    const char* what;
    // fileThere means a file exists before the save, fileWritable that it keeps its write right,
    // and written whether the save should replace it.
    bool fileThere;
    bool fileWritable;
    bool written;
};

class LockedDestinationTest : public AppTest, public ::testing::WithParamInterface<LockedDestination> {};

TEST_P(LockedDestinationTest, IsWrittenWhereTheFileMayBe)
{
    RUN_WITHOUT_OVERRIDE_RIGHTS();
    const LockedDestination& c = GetParam();
    start("eng");
    permissions::LockedFolder locked(folder.filePath(QStringLiteral("locked")));
    const std::string destination = locked.file("SOUND.bin");
    if (c.fileThere) {
        // The old file and its rights are set up while the folder can still be written; after
        // lock() neither could be.
        std::ofstream(destination, std::ios::binary) << "old content";
        if (!c.fileWritable)
            QFile::setPermissions(QString::fromStdString(destination), QFile::ReadOwner);
    }
    locked.lock();

    dialogs.answerSaveWith(destination);
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    typeAddress("80C5");

    ASSERT_EQ(dialogs.messages.size(), 1u);
    if (c.written) {
        EXPECT_EQ(dialogs.messages[0], "PC-1600 soundfile successfully created !");
        EXPECT_EQ(readFile(destination), kPC1600FileAt80C5);
        EXPECT_FALSE(promptShown());
    } else {
        // A failed write's message names the destination path.
        EXPECT_NE(dialogs.messages[0].find(destination), std::string::npos) << dialogs.messages[0];
        // The failure neither creates a file nor removes one that was there.
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(destination)), c.fileThere);
        if (c.fileThere) {
            EXPECT_EQ(readFile(destination), "old content");
        }
        EXPECT_TRUE(promptShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileKinds, LockedDestinationTest,
    ::testing::Values(LockedDestination{"WritableFileIsReplaced", true, true, true},
                      LockedDestination{"ReadOnlyFileIsKept", true, false, false},
                      LockedDestination{"NewFileCannotBeMade", false, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(SaveTest, DestinationThatIsAFolderIsReportedAndCanBeRetried)
{
    start("eng");
    const std::string folderPath = path("taken.bin");
    // A folder at the chosen path makes the write fail with the directory message.
    QDir().mkdir(QString::fromStdString(folderPath));
    dialogs.answerSaveWith(folderPath);
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    typeAddress("C0C5");

    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"cannot create \"" + folderPath + "\": Filename refers to a directory"});
    EXPECT_TRUE(promptShown());

    // A second try writes one whole file, moved to the address of that try.
    dialogs.answerSaveWith(path("SOUND.bin"));
    dialogs.messages.clear();
    // Ctrl+A selects what the failed try left in the field, so the next address replaces it
    // instead of being appended.
    QTest::keyClick(addressField(), Qt::Key_A, Qt::ControlModifier);
    typeAddress("80C5");
    // The retry's file matches the 80C5 constant byte for byte, so nothing of the C0C5 try is left
    // in it.
    EXPECT_EQ(readFile(path("SOUND.bin")), kPC1600FileAt80C5);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 soundfile successfully created !"});
}

// A save whose data the system does not take (a failing disk, a full one,
// a network file system over its quota) is a failed save like any other:
// reported, the old file kept, the prompt kept for another try.
TEST_F(SaveTest, DataTheSystemDoesNotTakeIsReportedAndCanBeRetried)
{
    RUN_WITH_IO_FAULTS(iofaults::Rights::AsTheTestHasThem);
    start("eng");
    const std::string destination = writeFile("SOUND.bin", "old content");
    dialogs.answerSaveWith(destination);
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    {
        // Watch and Fault live only in this block, so the sync fault hits the first save alone and
        // the retry below writes normally.
        const iofaults::Watch watch(destination);
        const iofaults::Fault failingSync(iofaults::kSync, iofaults::kTemporary);
        typeAddress("80C5");
        // met confirms the save reached the failing sync, so the report comes from that fault and
        // not from an earlier step.
        EXPECT_TRUE(watch.met(failingSync));
    }
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"cannot write \"" + destination + "\": Input/output error"});
    // The failed save leaves the old content in place.
    EXPECT_EQ(readFile(destination), "old content");
    EXPECT_TRUE(promptShown());

    dialogs.messages.clear();
    QTest::keyClick(addressField(), Qt::Key_A, Qt::ControlModifier);
    typeAddress("80C5");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 soundfile successfully created !"});
    EXPECT_EQ(readFile(destination), kPC1600FileAt80C5);
    EXPECT_FALSE(promptShown());
}

// The longest names a file system takes leave no room for a temporary name
// beside them; the file is replaced all the same.
TEST_F(SaveTest, FileWithTheLongestNameIsReplaced)
{
    start("eng");
    // 251 characters plus .bin make a name of 255 characters.
    const std::string destination = path(std::string(251, 's') + ".bin");
    std::ofstream(destination, std::ios::binary) << "old content";
    dialogs.answerSaveWith(destination);
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();

    typeAddress("80C5");

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 soundfile successfully created !"});
    EXPECT_EQ(readFile(destination), kPC1600FileAt80C5);
    EXPECT_FALSE(promptShown());
}

// One refused address: the case name, the keys typed before Return, and the message expected.
struct AddressRefusal {
    const char* what;
    const char* typed;
    const char* message;
};

class AddressRefusalTest : public AppTest, public ::testing::WithParamInterface<AddressRefusal> {};

TEST_P(AddressRefusalTest, EmptiesTheFieldAndKeepsThePrompt)
{
    start("eng");
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    typeAddress(GetParam().typed);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(window().TextFieldAudioAdresse().text(), "");
    EXPECT_TRUE(promptShown());
    EXPECT_TRUE(dialogs.savePrompts.empty());
}

// Wrong lengths (three, five or no characters) get their own message text, apart from the one for
// values out of range or not hexadecimal. EFFF lies in range, but the tone's data loaded there
// ends too high.
INSTANTIATE_TEST_SUITE_P(
    LengthRangeAndEnd, AddressRefusalTest,
    ::testing::Values(AddressRefusal{"ThreeCharacters", "80C", "Loading-/starting adress >&80C5 <&EFFF"},
                      AddressRefusal{"FiveCharacters", "80C50", "Loading-/starting adress >&80C5 <&EFFF"},
                      AddressRefusal{"Empty", "", "Loading-/starting adress >&80C5 <&EFFF"},
                      AddressRefusal{"BelowRange", "80C4", "Loading-/starting address >&80C5 <&EFFF"},
                      AddressRefusal{"NotHexadecimal", "80G5", "Loading-/starting address >&80C5 <&EFFF"},
                      AddressRefusal{"AboveRange", "F000", "Loading-/starting address >&80C5 <&EFFF"},
                      AddressRefusal{"EndTooHigh", "EFFF", "Loading-/starting address too high"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(SaveTest, OtherKeysOnlyType)
{
    start("eng");
    dropWave(kName, makeWave(kThreePeriods));
    dialogs.messages.clear();
    // keyClicks without Return only fills the field, so no check runs and no message or dialog
    // appears.
    QTest::keyClicks(addressField(), "80C5");
    EXPECT_EQ(window().TextFieldAudioAdresse().text(), "80C5");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.savePrompts.empty());
}

} // namespace
} // namespace apptest
