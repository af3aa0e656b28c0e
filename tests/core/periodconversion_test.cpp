/*
 * Tests the step that turns 8-bit mono samples into period bytes. Each period of the wave becomes
 * one byte holding its length in samples, or FEh pieces followed by a remainder when it is long,
 * and FFh closes the data. convertSampleArea returns the tokens and their byte count and can also
 * write an assembler listing; convertSamples does the same for the whole file held in the state.
 * The cases pin the edges: lengths near the piece size, listing line breaks, too few samples and
 * the mid-level thresholds.
 */
#include "conversion/periodconversion.h"

#include "conversion/bytetoken.h"

#include "wavebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace conversion;
using testwave::periods;
using testwave::repeat;
using testwave::repeatedPeriods;

namespace {

// One expected result per sample pattern, shared by the listing and no-listing tests.
struct Case {
    std::string name;
    std::string samples;
    std::string tokens;   // BinZeile
    std::string listing;  // the English listing
};

// A full listing line holds sixteen values.
const std::string kSixteenTwos = "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2";

// Lengths up to 253 take one byte. FEh is a piece worth 254 samples, so a length of 254 is written
// 253, 255 becomes 254 + 1 and 509 becomes 2 × 254 + 1. Pieces use lower-case digits (&Hfe); every
// other byte uses upper case.
std::vector<Case> cases()
{
    using testwave::bytesOf;
    // A new DEFB line starts after every sixteenth value, pieces included: with 15 twos the piece
    // ends the first line, with 14 the remainder 46 = 300 - 254 does. A sample of 80h starts no
    // period but is counted inside one, and the last two samples are not examined.
    return {
        {"worked example",
         bytesOf({0x80, 0xC0, 0xC0, 0x40, 0x40, 0xC0, 0x40, 0x40, 0xC0, 0xC0, 0xC0, 0x40, 0x80, 0x80}),
         "&H04&H03&H05&HFF", "DATA:\r\tDEFB 4,3,5,255\r"},
        {"sixteen values fill a line", repeatedPeriods(16, 2), repeat("&H02", 16) + "&HFF",
         "DATA:\r\tDEFB " + kSixteenTwos + "\r\tDEFB 255\r"},
        {"seventeen values", repeatedPeriods(17, 2), repeat("&H02", 17) + "&HFF",
         "DATA:\r\tDEFB " + kSixteenTwos + "\r\tDEFB 2,255\r"},
        {"period of 253", periods({253}), "&HFD&HFF", "DATA:\r\tDEFB 253,255\r"},
        {"period of 254 is written as 253", periods({254}), "&HFD&HFF", "DATA:\r\tDEFB 253,255\r"},
        {"period of 255", periods({255}), "&Hfe&H01&HFF", "DATA:\r\tDEFB 254,1,255\r"},
        {"period of 507", periods({507}), "&Hfe&HFD&HFF", "DATA:\r\tDEFB 254,253,255\r"},
        {"period of 508 is written as 507", periods({508}), "&Hfe&HFD&HFF", "DATA:\r\tDEFB 254,253,255\r"},
        {"period of 509", periods({509}), "&Hfe&Hfe&H01&HFF", "DATA:\r\tDEFB 254,254,1,255\r"},
        {"period of 762 is written as 761", periods({762}), "&Hfe&Hfe&HFD&HFF",
         "DATA:\r\tDEFB 254,254,253,255\r"},
        {"period of 1016 is written as 1015", periods({1016}), "&Hfe&Hfe&Hfe&HFD&HFF",
         "DATA:\r\tDEFB 254,254,254,253,255\r"},
        {"period of 1017", periods({1017}), "&Hfe&Hfe&Hfe&Hfe&H01&HFF",
         "DATA:\r\tDEFB 254,254,254,254,1,255\r"},
        {"a shortened period leaves the next one alone", periods({254, 3}), "&HFD&H03&HFF",
         "DATA:\r\tDEFB 253,3,255\r"},
        {"piece at place 16",
         [] { auto lengths = std::vector<std::size_t>(15, 2); lengths.push_back(300); return periods(lengths); }(),
         repeat("&H02", 15) + "&Hfe&H2E&HFF",
         "DATA:\r\tDEFB " + repeat("2,", 15) + "254\r\tDEFB 46,255\r"},
        {"piece at place 15",
         [] { auto lengths = std::vector<std::size_t>(14, 2); lengths.push_back(300); return periods(lengths); }(),
         repeat("&H02", 14) + "&Hfe&H2E&HFF",
         "DATA:\r\tDEFB " + repeat("2,", 14) + "254,46\r\tDEFB 255\r"},
        {"all above the mid level", std::string(50, '\xC0'), "&HFF", "DATA:\r\tDEFB 255\r"},
        {"all below the mid level", std::string(50, '\x40'), "&HFF", "DATA:\r\tDEFB 255\r"},
        {"all at the mid level", std::string(50, '\x80'), "&HFF", "DATA:\r\tDEFB 255\r"},
        {"no samples", "", "&HFF", "DATA:\r\tDEFB 255\r"},
        {"one sample", "\xC0", "&HFF", "DATA:\r\tDEFB 255\r"},
        {"two samples", "\xC0\x40", "&HFF", "DATA:\r\tDEFB 255\r"},
        {"three samples: only the first is examined", "\xC0\x40\x40", "&HFF", "DATA:\r\tDEFB 255\r"},
        {"four samples", "\xC0\x40\x40\x40", "&H02&HFF", "DATA:\r\tDEFB 2,255\r"},
        {"crossing at the last two samples is not seen", "\xC0\x40\xC0\xC0\x40", "&H02&HFF",
         "DATA:\r\tDEFB 2,255\r"},
        {"mid level inside a period is counted", bytesOf({0xC0, 0x80, 0x80, 0x40, 0x80, 0x80}), "&H04&HFF",
         "DATA:\r\tDEFB 4,255\r"},
        {"low samples before the first high one belong to the first period",
         bytesOf({0x40, 0x40, 0xC0, 0x40, 0x80, 0x80}), "&H04&HFF", "DATA:\r\tDEFB 4,255\r"},
        {"129 arms and 127 crosses", bytesOf({0x81, 0x7F, 0x81, 0x81, 0x7F, 0x00, 0x00}), "&H02&H03&HFF",
         "DATA:\r\tDEFB 2,3,255\r"},
    };
}

} // namespace

TEST(PeriodConversion, Cases)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A listing left from an earlier call must be replaced, not appended to.
        std::string listing = "left from an earlier drop";
        const SoundData data = convertSampleArea(c.samples, "eng", &listing);
        EXPECT_EQ(data.tokens, c.tokens);
        // Each token is four characters, so byteCount times four is the token string length.
        EXPECT_EQ(data.byteCount * 4, static_cast<std::int64_t>(c.tokens.size()));
        EXPECT_EQ(listing, c.listing);
    }
}

TEST(PeriodConversion, ListingOffGivesTheSameSoundData)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // nullptr switches the listing off without changing the sound data.
        EXPECT_EQ(convertSampleArea(c.samples, "eng", nullptr).tokens, c.tokens);
    }
}

namespace {

// How the playback routine plays one period's bytes: a byte n is n delay
// units high and n low, 0 counts as 256, and a piece (FE) stays high in
// both halves. One sample of the recording is one unit in each half.
struct Played {
    // Total delay units of one half, one per recorded sample.
    std::size_t samples = 0;
    // False when the last byte is a piece, since a piece stays high.
    bool endsLow = false;
};

Played play(std::string_view periodBytes)
{
    Played played;
    for (char c : periodBytes) {
        const auto value = static_cast<unsigned char>(c);
        // A byte of 0 counts as 256 units.
        played.samples += value == 0 ? 256 : value;
        played.endsLow = value != 0xFE;
    }
    return played;
}

} // namespace

TEST(PeriodConversion, EveryPeriodPlaysWithinOneSampleAndEndsLow)
{
    // Up to 5 × 254 + 2, so lengths needing up to five pieces are covered.
    for (std::size_t length = 2; length <= 5 * 254 + 2; ++length) {
        SCOPED_TRACE(length);
        const std::string tokens = convertSampleArea(periods({length}), "eng", nullptr).tokens;
        std::string bytes;
        appendTokenBytes(bytes, tokens, tokenCount(tokens));
        // The end mark is stripped before playing.
        ASSERT_EQ(bytes.back(), '\xFF');
        bytes.pop_back();
        const Played played = play(bytes);
        EXPECT_TRUE(played.endsLow);
        EXPECT_LE(played.samples, length);
        // The played length is the period or one sample short of it, as when 254 is written 253.
        EXPECT_GE(played.samples + 1, length);
    }
}

TEST(PeriodConversion, HeadLineFollowsTheLanguage)
{
    const std::string samples = testwave::bytesOf({0x80, 0xC0, 0xC0, 0x40, 0x80, 0x80});
    std::string listing;
    // German heads the listing DATEN:, English DATA:, and the same listing string is rewritten
    // each time.
    convertSampleArea(samples, "ger", &listing);
    EXPECT_EQ(listing, "DATEN:\r\tDEFB 4,255\r");
    convertSampleArea(samples, "eng", &listing);
    EXPECT_EQ(listing, "DATA:\r\tDEFB 4,255\r");
}

TEST(PeriodConversion, ConvertSamplesCutsTheFileToItsSampleArea)
{
    ConversionState state;
    state.strZeile = testwave::waveFile(periods({4, 3, 5}));
    state.BinZeile = "&H99";
    state.Datengroesse = 77;
    // The 44-byte header is cut off strZeile, and Datengroesse becomes the byte count, 4.
    convertSamples(state, "eng", nullptr);
    EXPECT_EQ(state.strZeile, periods({4, 3, 5}));
    EXPECT_EQ(state.BinZeile, "&H04&H03&H05&HFF");
    EXPECT_EQ(state.Datengroesse, 4);
}

TEST(PeriodConversion, FileWithoutSamplesGivesTheEndMarkAlone)
{
    // An empty file, a cut header and a bare 44-byte header all leave no samples.
    for (std::size_t length : {0u, 20u, 44u}) {
        ConversionState state;
        state.strZeile = testwave::waveFile("").substr(0, length);
        std::string listing;
        convertSamples(state, "eng", &listing);
        EXPECT_EQ(state.strZeile, "");
        EXPECT_EQ(state.BinZeile, "&HFF");
        EXPECT_EQ(state.Datengroesse, 1);
        EXPECT_EQ(listing, "DATA:\r\tDEFB 255\r");
    }
}

TEST(PeriodConversion, LargestFileOfTwoSamplePeriods)
{
    // 500000 bytes: 499956 samples, of which 499954 are examined.
    std::string samples;
    for (std::size_t i = 0; i < 500000 - 44; ++i)
        samples.push_back(i % 2 == 0 ? '\xC0' : '\x40');
    std::string listing;
    const SoundData data = convertSampleArea(samples, "eng", &listing);
    // 249977 periods of 2 from the 499954 examined samples, plus the end mark.
    EXPECT_EQ(data.byteCount, 249978);
    EXPECT_EQ(data.tokens, repeat("&H02", 249977) + "&HFF");
    // 249978 values: 15623 full lines and a closing line of ten.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\r'), 1 + 15624);
    EXPECT_EQ(listing, "DATA:\r" + repeat("\tDEFB " + kSixteenTwos + "\r", 15623) +
                           "\tDEFB 2,2,2,2,2,2,2,2,2,255\r");
}
