/*
 * Checks the bilingual texts. choose picks the German or English wording of a Bilingual entry by
 * language code, and the message builders give std::nullopt for any other code, so callers must
 * handle a missing text.
 */
#include "conversion/texts.h"

#include <gtest/gtest.h>

using namespace conversion;

TEST(Texts, ChooseTakesTheTextOfTheLanguage)
{
    EXPECT_EQ(choose(texts::kNoPcm, "eng"), "Wrong .wav format - No PCM !");
    EXPECT_EQ(choose(texts::kNoPcm, "ger"), "Falsches .Wav Format - Kein PCM !");
    // Codes are matched exactly, so both an unknown code and an upper-case "ENG" give no text.
    EXPECT_EQ(choose(texts::kNoPcm, "fra"), std::nullopt);
    EXPECT_EQ(choose(texts::kNoPcm, "ENG"), std::nullopt);
}

TEST(Texts, RangeHintsJoinTheirLinesWithCarriageReturnAndLineFeed)
{
    // The two lines are joined with "\r\n", unlike the save-cancelled message, which uses "\n"
    // alone.
    EXPECT_EQ(rangeHints("eng"), "With 32KB extension > =80C5\r\nWithout 32KB extension >= C0C5");
    EXPECT_EQ(rangeHints("ger"), "Mit 32KB Erweiterung > =80C5\r\nOhne 32KB Erweiterung > =C0C5");
    EXPECT_EQ(rangeHints("xx"), std::nullopt);
}

TEST(Texts, SaveCancelledMessageHasTwoLines)
{
    EXPECT_EQ(saveCancelledMessage("eng"), "Oops! There's been a mistake.\nPC-1600 soundfile not created!");
    EXPECT_EQ(saveCancelledMessage("ger"), "Ups! Da ist ein Fehler passiert.\nPC-1600 Soundfile nicht erstellt!");
    EXPECT_EQ(saveCancelledMessage("xx"), std::nullopt);
}

TEST(Texts, UnreadableFileMessageNamesTheFileAsItIs)
{
    // The name goes between quotes as given, spaces and non-ASCII characters included, with no
    // escaping.
    EXPECT_EQ(unreadableFileMessage("Ton 1.wav", "eng"), "The file \"Ton 1.wav\" cannot be read.");
    EXPECT_EQ(unreadableFileMessage("Grüße.wav", "ger"), "Die Datei \"Grüße.wav\" kann nicht gelesen werden.");
    EXPECT_EQ(unreadableFileMessage("a.wav", "xx"), std::nullopt);
}

TEST(Texts, SavedMessageNamesThePC1600ForBothTargets)
{
    EXPECT_EQ(choose(texts::kSaved, "eng"), "PC-1600 soundfile successfully created !");
    EXPECT_EQ(choose(texts::kSaved, "ger"), "PC-1600 Soundfile erfogreich erstellt !");
}

TEST(Texts, TextsTheWindowShowsAsTheyStand)
{
    struct Case {
        // Held by reference, so each case refers to the entry in texts itself.
        const Bilingual& text;
        std::string_view ger, eng;
    };
    const Case cases[] = {
        {texts::kFileTooLarge, ".Wav Datei zu gross !", ".wav file size too large !"},
        {texts::kFormatHint, "Benutze das Sampleformat 6000 Hz - 11025 Hz / 8 bit Encodierung / PCM / Mono",
         "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono"},
        {texts::kConverterTitle, "Wavefile nach PC1600 Sound Konvertierung", "Wave to PC1600 sound converter"},
        {texts::kAddressCaption, "Lade-/Startaddresse Audiofile (Hexadezimal):",
         "Loading-/starting address audiofile (Hexadecimal):"},
    };
    // Each entry is checked in both languages.
    for (const Case& c : cases) {
        EXPECT_EQ(choose(c.text, "ger"), c.ger);
        EXPECT_EQ(choose(c.text, "eng"), c.eng);
    }
}
