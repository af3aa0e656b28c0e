#include "appfixture.h"

#include "framework/color.h"

#include <QApplication>

namespace apptest {
namespace {

using DropTest = AppTest;

constexpr const char* kListingEnglish = "DATA:\r\tDEFB 4,3,5,255\r";

TEST_F(DropTest, AcceptedFileWithListingShowsListingSizeAndPrompt)
{
    start("eng");
    class Window1& w = window();
    choose("OptionDefBWindow");
    dropWave("A.wav", makeWave(kThreePeriods, {.sampleRate = 11025}));

    EXPECT_EQ(w.title(), "A.wav / 58 Bytes / 11.025 kHz");
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), kListingEnglish);
    EXPECT_FALSE(w.Canvas1().visible());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC-1600 sound file size = 135 bytes."});
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(w.Label1().text(), "Loading-/starting address audiofile (Hexadecimal):");
    EXPECT_EQ(w.Label4().text(), "With 32KB extension > =80C5\r\nWithout 32KB extension >= C0C5");
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : w.widget()->focusWidget(),
              addressField());
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kBlack);
    EXPECT_EQ(w.Datengroesse, 135);
}

TEST_F(DropTest, ListingOffShowsThePictureAndGermanTexts)
{
    start("ger");
    class Window1& w = window();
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
    choose("OptionAudioPokEmul");
    dropWave("kurz.wav", makeWave(kThreePeriods));
    EXPECT_EQ(window().TextAreaCodeAusgabe().text(), "DATEN:\r\tDEFB 4,3,5,255\r");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"PC1600 Soundfilegrösse = 121 Bytes."});
}

struct HeaderRefusal {
    const char* what;
    WaveFields fields;
    const char* english;
    bool titleDescribesFile;
};

class HeaderRefusalTest : public AppTest, public ::testing::WithParamInterface<HeaderRefusal> {};

TEST_P(HeaderRefusalTest, ShowsItsMessageAndHidesAnEarlierPrompt)
{
    const HeaderRefusal& refusal = GetParam();
    start("eng");
    class Window1& w = window();
    dropWave("good.wav", makeWave(kThreePeriods));
    ASSERT_TRUE(promptShown());
    dialogs.messages.clear();

    dropWave("bad.wav", makeWave(kThreePeriods, refusal.fields));

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{refusal.english});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(w.TextFieldAudioAdresse().text(), "");
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kRed);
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

    dropWave("huge.wav", makeWave(std::string(500001 - 44, '\x80')));

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{".wav file size too large !"});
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
    for (std::size_t i = 0; i < 500000 - 44; ++i)
        samples += (i % 2 == 0) ? '\xC0' : '\x40';
    choose("OptionDefBWindow");
    dropWave("gross.wav", makeWave(samples));

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "PC1600 Soundfilegrösse = " + std::to_string(w.Datengroesse)
                  + " Bytes. Soundfile ist zu gross! \n Soundfile wird nicht erstellt!");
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
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(w.TextFieldAudioAdresse().text(), "");

    dialogs.messages.clear();
    typeAddress("80C5");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Loading-/starting address too high"});
    EXPECT_TRUE(dialogs.savePrompts.empty());
}

TEST_F(DropTest, DragOfTextIsRefusedAsNotPcmAndLeavesPromptColourAndPicture)
{
    start("eng");
    class Window1& w = window();
    fw::testing::dropText(w, "just some text");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Wrong .wav format - No PCM !"});
    EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kRed);  // the drag feedback's colour
    EXPECT_TRUE(w.Canvas1().visible());
    EXPECT_FALSE(promptShown());
}

TEST_F(DropTest, UnreadableFileGoesToTheErrorReport)
{
    start("eng");
    drop(path("missing.wav"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("missing.wav"), std::string::npos);
    EXPECT_FALSE(promptShown());
}

} // namespace
} // namespace apptest
