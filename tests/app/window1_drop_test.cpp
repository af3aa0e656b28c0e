/*
 * Drives drops of generated wave files into the window and checks what each outcome shows: the
 * title with name, size and rate, the listing or the picture, the size message, and the address
 * prompt with its focus. Header refusals, oversized files, oversized results, unreadable,
 * misreported, non-UTF-8 and folder paths each get their own cases. Tests that drop twice clear
 * dialogs.messages after the first good drop, so only the second drop's messages are compared.
 * Titles count the 44-byte header plus the samples, so kThreePeriods gives 58 bytes, and show the
 * rate in kHz: 11025 as 11.025, 6000 as 6.
 */
#include "appfixture.h"

#include "framework/color.h"
#include "tests/permissions.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <filesystem>

namespace apptest {
namespace {

using DropTest = AppTest;

// The listing for kThreePeriods under the English head line; GermanListingHeadLine expects the
// same line under DATEN.
constexpr const char* kListingEnglish = "DATA:\r\tDEFB 4,3,5,255\r";

TEST_F(DropTest, AcceptedFileWithListingShowsListingSizeAndPrompt)
{
    start("eng");
    class Window1& w = window();
    // Turning the listing option on before the drop makes the listing show in place of the picture
    // on Canvas1.
    choose("OptionDefBWindow");
    dropWave("A.wav", makeWave(kThreePeriods, {.sampleRate = 11025}));

    EXPECT_EQ(w.title(), "A.wav / 58 Bytes / 11.025 kHz");
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), kListingEnglish);
    EXPECT_FALSE(w.Canvas1().visible());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 sound file size = 135 bytes."});
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(w.Label1().text(), "Loading-/starting address audiofile (Hexadecimal):");
    EXPECT_EQ(w.Label4().text(), "With 32KB extension > =80C5\r\nWithout 32KB extension >= C0C5");
    // Falls back to the window's own focus widget when the application reports none, as when the
    // test window is not the active one.
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : w.widget()->focusWidget(),
              addressField());
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kBlack);
    // Datengroesse holds the same 135 that the size message reports.
    EXPECT_EQ(w.Datengroesse, 135);
}

TEST_F(DropTest, ListingOffShowsThePictureAndGermanTexts)
{
    start("ger");
    class Window1& w = window();
    // No listing option is chosen, so the listing stays empty and the picture shows. 6000 Hz is
    // accepted and titled 6 kHz.
    dropWave("kurz.wav", makeWave(kThreePeriods, {.sampleRate = 6000}));

    EXPECT_EQ(w.title(), "kurz.wav / 58 Bytes / 6 kHz");
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), "");
    EXPECT_TRUE(w.Canvas1().visible());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC1600 Soundfilegrösse = 135 Bytes."});
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(w.Label1().text(), "Lade-/Startaddresse Audiofile (Hexadezimal):");
    EXPECT_EQ(w.Label4().text(), "Mit 32KB Erweiterung > =80C5\r\nOhne 32KB Erweiterung > =C0C5");
}

TEST_F(DropTest, GermanListingHeadLine)
{
    start("ger");
    choose("OptionDefBWindow");
    // With both options the size message reads 121 bytes. The save tests write a PokEmul file of
    // that size: 137 bytes less the 16-byte header block that only the PC-1600 file carries.
    choose("OptionAudioPokEmul");
    dropWave("kurz.wav", makeWave(kThreePeriods));
    EXPECT_EQ(window().TextAreaCodeAusgabe().text(), "DATEN:\r\tDEFB 4,3,5,255\r");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC1600 Soundfilegrösse = 121 Bytes."});
}

// One refused header field: the case name, the field set on an otherwise good wave, the English
// refusal, and whether the title already names the refused file.
struct HeaderRefusal {
    const char* what;
    WaveFields fields;
    const char* english;
    // Only the 16-bit case sets this, so the title takes the new file's description after the
    // format, channel and rate checks pass but before the bit depth is checked.
    bool titleDescribesFile;
};

class HeaderRefusalTest : public AppTest, public ::testing::WithParamInterface<HeaderRefusal> {};

TEST_P(HeaderRefusalTest, ShowsItsMessageAndHidesAnEarlierPrompt)
{
    const HeaderRefusal& refusal = GetParam();
    start("eng");
    class Window1& w = window();
    // A good drop first shows the prompt, so the test can see the refusal hide it.
    dropWave("good.wav", makeWave(kThreePeriods));
    ASSERT_TRUE(promptShown());
    dialogs.messages.clear();

    dropWave("bad.wav", makeWave(kThreePeriods, refusal.fields));

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{refusal.english});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.TextFieldAudioAdresse().text(), "");
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kRed);
    // The default wave is titled 8 kHz, and 11025 Hz passes elsewhere, yet 8001 and 11024 fail
    // here. So rates inside the range the message quotes are still refused.
    EXPECT_EQ(w.title(), refusal.titleDescribesFile ? "bad.wav / 58 Bytes / 8 kHz"
                                                    : "good.wav / 58 Bytes / 8 kHz");
}

INSTANTIATE_TEST_SUITE_P(
    EveryHeaderField, HeaderRefusalTest,
    ::testing::Values(
        HeaderRefusal{"NotPcm", {.formatTag = 3}, "Wrong .wav format - No PCM !", false},
        HeaderRefusal{"Stereo", {.channels = 2}, "Wrong .wav format - No mono !", false},
        HeaderRefusal{"RateOneAbove", {.sampleRate = 8001},
                      "Wrong .wav format  - need 6000 - 11025 samples pro second !", false},
        HeaderRefusal{"RateOneBelow", {.sampleRate = 11024},
                      "Wrong .wav format  - need 6000 - 11025 samples pro second !", false},
        HeaderRefusal{"SixteenBit", {.bitsPerSample = 16}, "Wrong .wav format - no 8 bit encoding!",
                      true}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(DropTest, OversizedFileIsRefusedBeforeItIsRead)
{
    start("eng");
    class Window1& w = window();
    choose("OptionDefBWindow");
    dropWave("good.wav", makeWave(kThreePeriods));
    ASSERT_TRUE(promptShown());
    dialogs.messages.clear();

    // 500001 - 44 samples plus the 44-byte header make a file of 500001 bytes, one over the
    // 500000-byte limit. It is refused on its size alone.
    dropWave("huge.wav", makeWave(std::string(500001 - 44, '\x80')));

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{".wav file size too large !"});
    // The size refusal puts the hint label and title back to their start texts, empties the
    // listing, and leaves strZeile empty because no sample was taken in.
    EXPECT_EQ(w.Label3().text(), "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono");
    EXPECT_EQ(w.title(), "Wave to PC1600 sound converter");
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), "");
    EXPECT_EQ(w.strZeile, "");
}

TEST_F(DropTest, FileOfExactlyTheLimitIsConvertedAndItsResultRefused)
{
    start("ger");
    class Window1& w = window();
    std::string samples;
    // 500000 - 44 alternating samples make a file of exactly 500000 bytes, which passes the file
    // check. Its converted result then exceeds what the program will write.
    for (std::size_t i = 0; i < 500000 - 44; ++i)
        samples += (i % 2 == 0) ? '\xC0' : '\x40';
    choose("OptionDefBWindow");
    dropWave("gross.wav", makeWave(samples));

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "PC1600 Soundfilegrösse = " + std::to_string(w.Datengroesse)
                  + " Bytes. Soundfile ist zu gross! \n Soundfile wird nicht erstellt!");
    // The result refusal empties the title, listing and picture, hides the prompt, and leaves the
    // drag label black.
    EXPECT_EQ(w.title(), "");
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), "");
    EXPECT_FALSE(w.Canvas1().visible());
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kBlack);
}

TEST_F(DropTest, ResultTooLargeKeepsAnEarlierPromptWhichThenRefusesEveryAddress)
{
    start("eng");
    class Window1& w = window();
    dropWave("good.wav", makeWave(kThreePeriods));
    ASSERT_TRUE(promptShown());

    // 28479 - 131 bytes of sound data: 28347 periods of two samples and the end mark.
    std::string samples;
    for (int i = 0; i < 28347; ++i)
        samples += "\xC0\x40";
    samples += "\x80\x80";
    dropWave("long.wav", makeWave(samples));
    EXPECT_EQ(w.Datengroesse, 28479);
    // The prompt from the earlier drop stays shown, but its field is emptied.
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(w.TextFieldAudioAdresse().text(), "");

    dialogs.messages.clear();
    typeAddress("80C5");
    // This file's data, loaded even at 80C5, ends too high, so the kept prompt refuses the lowest
    // address the range allows.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Loading-/starting address too high"});
    // A refused address opens no save dialog.
    EXPECT_TRUE(dialogs.savePrompts.empty());
}

TEST_F(DropTest, DragOfTextIsRefusedAsNotPcmAndLeavesPromptColourAndPicture)
{
    start("eng");
    class Window1& w = window();
    // A text drop carries no file, so it fails the format check first and is refused as not PCM.
    fw::testing::dropText(w, "just some text");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Wrong .wav format - No PCM !"});
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kRed);  // the drag feedback's colour
    EXPECT_TRUE(w.Canvas1().visible());
    EXPECT_FALSE(promptShown());
}

// The length a file reports is not always its content's: a file in /proc
// reports 0, and a file may grow between the question and the read. The
// content decides too, and no more than one byte past the limit is read.
struct MisreportedLength {
    const char* what;
    // reported is the length the file is made to report, samples the count written after the
    // 44-byte header, and accepted whether the drop should pass.
    std::uint64_t reported;
    std::size_t samples;
    bool accepted;
};

class MisreportedLengthTest : public AppTest, public ::testing::WithParamInterface<MisreportedLength> {};

TEST_P(MisreportedLengthTest, ContentLongerThanTheLimitIsRefusedOnSize)
{
    const MisreportedLength& c = GetParam();
    start("eng");
    class Window1& w = window();
    std::string samples;
    for (std::size_t i = 0; i < c.samples; ++i)
        samples += (i % 4 < 2) ? '\xC0' : '\x40';
    const std::string wave = writeFile("grows.wav", makeWave(samples));
    // While this object lives, the file reports c.reported bytes whatever its content holds.
    const fw::testing::ReportedLength reported(wave, c.reported);

    drop(wave);

    if (c.accepted) {
        // For 1000 samples the title reads grows.wav / 1044 Bytes / 8 kHz, and strZeile's length
        // equals the sample count.
        EXPECT_EQ(w.title(), "grows.wav / " + std::to_string(44 + c.samples) + " Bytes / 8 kHz");
        EXPECT_EQ(w.strZeile.size(), c.samples);
        EXPECT_TRUE(promptShown());
    } else {
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{".wav file size too large !"});
        EXPECT_EQ(w.title(), "Wave to PC1600 sound converter");
        EXPECT_EQ(w.Label3().text(), "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono");
        EXPECT_EQ(w.strZeile, "");
        EXPECT_FALSE(promptShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallerThanTheContent, MisreportedLengthTest,
    ::testing::Values(MisreportedLength{"NoneReportedWithinTheLimit", 0, 1000, true},
                      MisreportedLength{"NoneReportedOneByteOver", 0, 500001 - 44, false},
                      MisreportedLength{"SomeReportedFarOver", 100, 4'000'000, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// Content without end behind a length of 0, as a file of the system's may
// have: the drop takes in one byte past the limit, enough to refuse it on
// its size, and no more.
TEST_F(DropTest, ContentWithoutEndIsReadOnlyOneBytePastTheLimit)
{
    start("eng");
    const std::string wave = writeFile("endless.wav", makeWave(kThreePeriods));
    // Sparse: costs no disk, but reads as 64 MiB.
    std::filesystem::resize_file(wave, std::uintmax_t{64} << 20);
    const fw::testing::ReportedLength reported(wave, 0);
    const fw::testing::ReadLog log;

    drop(wave);

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{".wav file size too large !"});
    // Exactly one read is logged, of 500001 bytes: the 500000-byte limit plus the one byte that
    // shows the content is longer.
    ASSERT_EQ(log.reads().size(), 1u);
    EXPECT_EQ(log.reads()[0].path, wave);
    EXPECT_EQ(log.reads()[0].bytes, 500001u);
    EXPECT_FALSE(promptShown());
}

// A file that cannot be read gets a refusal in the build's language that
// names it, where a header refusal would come: the prompt of an earlier drop
// is hidden, and nothing else of the window changes.
struct UnreadableFile {
    const char* what;
    const char* language;
    bool withoutReadRight;  // else the file is gone by the time of the drop
    const char* message;
};

class UnreadableFileTest : public AppTest, public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(UnreadableFileTest, IsRefusedWithAMessageNamingIt)
{
    const UnreadableFile& c = GetParam();
    if (c.withoutReadRight)
        RUN_WITHOUT_OVERRIDE_RIGHTS();
    start(c.language);
    class Window1& w = window();
    choose("OptionDefBWindow");
    dropWave("good.wav", makeWave(kThreePeriods));
    ASSERT_TRUE(promptShown());
    // The good drop's listing is kept so the test can show the failed read leaves it unchanged.
    const std::string listing = w.TextAreaCodeAusgabe().text();
    dialogs.messages.clear();

    // The name holds a space, and the message must quote it as it stands.
    const std::string unreadable = path("Ton 2.wav");
    if (c.withoutReadRight) {
        writeFile("Ton 2.wav", makeWave(kThreePeriods));
        // Leaving only the owner's write right takes the read right away from a file that exists.
        // In the gone cases nothing is ever written at this path.
        QFile::setPermissions(QString::fromStdString(unreadable), QFile::WriteOwner);
    }
    drop(unreadable);

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.strZeile, "");
    EXPECT_EQ(w.BinStringPC1600, "");
    EXPECT_EQ(w.title(), "good.wav / 58 Bytes / 8 kHz");
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), listing);
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kRed);  // the drag feedback's colour
    EXPECT_EQ(w.Label3().text(), "Wavefile Format OK!" + std::string(23, ' '));
    EXPECT_TRUE(dialogs.savePrompts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    GoneOrLocked, UnreadableFileTest,
    ::testing::Values(
        UnreadableFile{"GoneEnglish", "eng", false, "The file \"Ton 2.wav\" cannot be read."},
        UnreadableFile{"GoneGerman", "ger", false, "Die Datei \"Ton 2.wav\" kann nicht gelesen werden."},
        UnreadableFile{"NoReadRight", "eng", true, "The file \"Ton 2.wav\" cannot be read."}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A file manager sends a name that is not UTF-8 percent-encoded, byte for
// byte; read through a QString it would name the file with U+FFFD instead.
TEST_F(DropTest, NameThatIsNotUtf8IsReadByItsOwnBytesAndShownReadably)
{
    start("eng");
    class Window1& w = window();
    // A decoy under the name the bytes would get through a QString. It holds twice the samples at
    // 11025 Hz, so reading it would give the title 72 Bytes / 11.025 kHz.
    writeFile("caf\xEF\xBF\xBD.wav", makeWave(kThreePeriods + kThreePeriods, {.sampleRate = 11025}));
    dropWave("caf\xE9.wav", makeWave(kThreePeriods));

    // The title shows U+FFFD as UTF-8 bytes, yet 58 Bytes / 8 kHz proves the dropped file itself
    // was read.
    EXPECT_EQ(w.title(), "caf\xEF\xBF\xBD.wav / 58 Bytes / 8 kHz");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 sound file size = 135 bytes."});
    ASSERT_TRUE(promptShown());

    // The title block takes the replacement character as any character
    // that does not fit a byte.
    dialogs.answerSaveWith(path("SOUND.bin"));
    typeAddress("80C5");
    // caf?.wav is 8 characters, padded with 17 spaces to the 25-character title block, then ended
    // by a carriage return.
    EXPECT_NE(readFile(path("SOUND.bin")).find("caf?.wav" + std::string(17, ' ') + "\r"), std::string::npos);
}

TEST_F(DropTest, FolderIsADragWithoutAFile)
{
    start("ger");
    class Window1& w = window();
    const std::string folderPath = path("Aufnahmen.wav");
    // The folder has a .wav name, so only its kind can get it refused.
    QDir().mkdir(QString::fromStdString(folderPath));

    drop(folderPath);

    // A folder is refused with the German not-PCM message, as a drop of text is.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Falsches .Wav Format - Kein PCM !"});
    EXPECT_TRUE(w.Canvas1().visible());
    EXPECT_EQ(w.strZeile, "");
    EXPECT_FALSE(promptShown());
}

} // namespace
} // namespace apptest
