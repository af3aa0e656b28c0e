/*
 * Tests convertDrop, which takes a dropped wave file, renews the header blocks of ConversionState
 * for the chosen target and checks the wave header fields. It then converts the samples from byte
 * 44 on and decides on the resulting size. Each test reads back the DropOutcome (end, message,
 * window title, listing, converted flag) and the state's fields. Together they show which steps
 * ran before a refusal and which fields a drop leaves over from an earlier request.
 */
#include "conversion/dropconversion.h"

#include "conversion/bytetoken.h"
#include "conversion/soundtemplates.h"

#include "wavebuilder.h"

#include <gtest/gtest.h>

using namespace conversion;
using testwave::Format;
using testwave::periods;

namespace {

// The stated length always equals the byte count, so a file's length and its contents agree.
DroppedFile droppedFile(std::string bytes, std::string name = "A.wav")
{
    const std::uint64_t length = bytes.size();
    return {std::move(bytes), length, std::move(name)};
}

// A state as an earlier request left it, so that a drop must renew it.
ConversionState usedState()
{
    ConversionState state;
    state.HeaderPC1600 = "old";
    state.HeaderPokeMul = "old";
    state.HeaderLaenge = 7;
    state.BinZeile = "&H01&HFF";
    state.Datengroesse = 133;
    state.BinStringPC1600 = "old file";
    // PokEmul differs from the PC1600 target most tests drop with, so overwriting the target is
    // visible.
    state.requestTarget = Target::PokEmul;
    return state;
}

} // namespace

TEST(DropConversion, StartDropEmptiesTheFileAndTheOutput)
{
    ConversionState state = usedState();
    state.strZeile = "old bytes";
    // startDrop clears only the dropped file and the assembled output; BinZeile keeps the sound
    // data of the earlier request.
    startDrop(state);
    EXPECT_EQ(state.strZeile, "");
    EXPECT_EQ(state.BinStringPC1600, "");
    EXPECT_EQ(state.BinZeile, "&H01&HFF");
}

TEST(DropConversion, HeaderRefusals)
{
    struct Case {
        std::string name;
        std::string bytes;
        DropEnd end;
        std::string eng, ger;
        std::optional<std::string> title;
    };
    // Fourteen sample bytes; every case but the empty file changes one header field of an
    // otherwise valid file, so only that field can cause the refusal.
    const std::string samples = periods({4, 3, 5});
    // An empty file fails on the format tag. Only the 16-bit case carries a window title; its 58
    // bytes are the 44-byte header plus the 14 samples.
    const Case cases[] = {
        {"no file", "", DropEnd::RefusedOnFormatTag,
         "Wrong .wav format - No PCM !", "Falsches .Wav Format - Kein PCM !", std::nullopt},
        {"floating point", testwave::waveFile(samples, {.formatTag = 3}), DropEnd::RefusedOnFormatTag,
         "Wrong .wav format - No PCM !", "Falsches .Wav Format - Kein PCM !", std::nullopt},
        {"extensible", testwave::waveFile(samples, {.formatTag = 0xFFFE}), DropEnd::RefusedOnFormatTag,
         "Wrong .wav format - No PCM !", "Falsches .Wav Format - Kein PCM !", std::nullopt},
        {"stereo", testwave::waveFile(samples, {.channels = 2}), DropEnd::RefusedOnChannelCount,
         "Wrong .wav format - No mono !", "Falsches .Wav Format - Kein Mono !", std::nullopt},
        {"rate 7999", testwave::waveFile(samples, {.sampleRate = 7999}), DropEnd::RefusedOnSampleRate,
         "Wrong .wav format  - need 6000 - 11025 samples pro second !",
         "Falsches .Wav Format - Benutze 6000 - 11025 Samples pro Sekunde !", std::nullopt},
        {"rate 11026", testwave::waveFile(samples, {.sampleRate = 11026}), DropEnd::RefusedOnSampleRate,
         "Wrong .wav format  - need 6000 - 11025 samples pro second !",
         "Falsches .Wav Format - Benutze 6000 - 11025 Samples pro Sekunde !", std::nullopt},
        {"16 bit", testwave::waveFile(samples, {.bitsPerSample = 16}), DropEnd::RefusedOnBitsPerSample,
         "Wrong .wav format - no 8 bit encoding!", "Falsches .Wav Format - Keine 8 Bit Encodierung!",
         "A.wav / 58 Bytes / 8 kHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in both languages, each time from a freshly used state.
        for (std::string_view language : {"eng", "ger"}) {
            ConversionState state = usedState();
            const DropOutcome outcome =
                convertDrop(state, droppedFile(c.bytes), Target::PC1600, true, language);
            EXPECT_EQ(outcome.end, c.end);
            EXPECT_EQ(outcome.message, language == "eng" ? c.eng : c.ger);
            EXPECT_EQ(outcome.windowTitle, c.title);
            EXPECT_FALSE(outcome.converted);
            EXPECT_EQ(outcome.listing, "");
            // The header blocks are renewed, the sound data of the earlier
            // request is left alone.
            EXPECT_EQ(state.strZeile, c.bytes);
            // 131 is the PC-1600 length, a 16-byte file header plus the 115-byte routine, and it
            // is set even though the file is refused.
            EXPECT_EQ(state.HeaderLaenge, 131);
            EXPECT_EQ(state.requestTarget, Target::PC1600);
            EXPECT_EQ(state.HeaderPokeMul, kTemplatePokEmul);
            EXPECT_EQ(state.BinZeile, "&H01&HFF");
            EXPECT_EQ(state.Datengroesse, 133);
        }
    }
}

TEST(DropConversion, RefusalOnBitsPerSampleLeavesTheTargetBlockPatched)
{
    ConversionState state;
    // Rate 6000 passes, so the PokEmul block gets its delay selector and title before the
    // bits-per-sample check refuses; the PC-1600 block stays the template.
    convertDrop(state, droppedFile(testwave::waveFile("", {.sampleRate = 6000, .bitsPerSample = 16})),
                Target::PokEmul, false, "eng");
    EXPECT_EQ(tokenAt(state.HeaderPokeMul, kDelaySelectorOffset), 0x06);
    EXPECT_EQ(tokenAt(state.HeaderPokeMul, kTitleBlockOffset), 'A');
    EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);
    // 115 is the PokEmul length, which has no file header.
    EXPECT_EQ(state.HeaderLaenge, 115);
}

TEST(DropConversion, AcceptedFile)
{
    // Each accepted rate maps to its delay selector byte and to the kHz text of the window title.
    for (const auto& [rate, selector, kiloHertz] :
         {std::tuple{6000u, 0x06, "6"}, std::tuple{8000u, 0x08, "8"}, std::tuple{11025u, 0x0B, "11.025"}}) {
        SCOPED_TRACE(rate);
        ConversionState state = usedState();
        const std::string wave = testwave::waveFile(periods({4, 3, 5}), {.sampleRate = rate});
        const DropOutcome outcome =
            convertDrop(state, droppedFile(wave, "recording-of-a-short-tone.wav"), Target::PC1600, true, "eng");
        EXPECT_EQ(outcome.end, DropEnd::Accepted);
        EXPECT_TRUE(outcome.converted);
        EXPECT_EQ(outcome.windowTitle,
                  "recording-of-a-short-tone.wav / 58 Bytes / " + std::string(kiloHertz) + " kHz");
        EXPECT_EQ(outcome.listing, "DATA:\r\tDEFB 4,3,5,255\r");
        EXPECT_EQ(outcome.message, "PC-1600 sound file size = 135 bytes.");
        EXPECT_EQ(state.BinZeile, "&H04&H03&H05&HFF");
        EXPECT_EQ(state.Datengroesse, 135);
        EXPECT_EQ(state.strZeile, periods({4, 3, 5}));
        // 524 characters are 131 tokens of four.
        EXPECT_EQ(state.HeaderPC1600.size(), 524u);
        EXPECT_EQ(state.HeaderPokeMul, kTemplatePokEmul);
        // The routine begins after the 16-byte file header, so routine offsets shift by 16 tokens
        // here.
        EXPECT_EQ(tokenAt(state.HeaderPC1600, 16 + kDelaySelectorOffset), selector);
        // Index 24 of the name is its 25th character, 'e', the last one the title block keeps.
        EXPECT_EQ(tokenAt(state.HeaderPC1600, 16 + kTitleBlockOffset + 24), 'e');
        // The program length field, low byte first: 4 sound data bytes + 115 = 119 = 77h.
        EXPECT_EQ(tokenAt(state.HeaderPC1600, 5), 0x77);
        EXPECT_EQ(tokenAt(state.HeaderPC1600, 6), 0x00);
    }
}

TEST(DropConversion, PokEmulDropCountsTheWholeFile)
{
    ConversionState state;
    const DropOutcome outcome = convertDrop(state, droppedFile(testwave::waveFile(periods({4, 3, 5}))),
                                            Target::PokEmul, false, "ger");
    EXPECT_EQ(outcome.end, DropEnd::Accepted);
    EXPECT_EQ(outcome.listing, "");
    // Routine, four sound data bytes and the two closing zeros.
    EXPECT_EQ(outcome.message, "PC1600 Soundfilegrösse = 121 Bytes.");
    EXPECT_EQ(state.Datengroesse, 121);
    EXPECT_EQ(state.HeaderLaenge, 115);
    EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);  // no program length for PokEmul
    // 460 characters are 115 tokens.
    EXPECT_EQ(state.HeaderPokeMul.size(), 460u);
}

TEST(DropConversion, SamplesStartAtOffset44WhateverTheChunks)
{
    // An fmt chunk longer than 16 bytes: the bytes from 44 on are taken as
    // samples all the same.
    std::string wave = testwave::waveFile(periods({4, 3, 5}));
    // Bytes 16 to 19 hold the fmt chunk length, now 18, and bytes 36 to 39 the next chunk id, now
    // LIST.
    wave.replace(16, 4, testwave::bytesOf({18, 0, 0, 0}));
    wave.replace(36, 4, "LIST");
    ConversionState state;
    EXPECT_EQ(convertDrop(state, droppedFile(wave), Target::PC1600, false, "eng").end, DropEnd::Accepted);
    // The result matches the one from a standard header.
    EXPECT_EQ(state.BinZeile, "&H04&H03&H05&HFF");
}

TEST(DropConversion, SizeBoundariesForBothTargets)
{
    struct Case {
        std::int64_t size;
        DropEnd end;
        bool message;
    };
    // 12090 is accepted with no message, and 28475 is the first refused size; Datengroesse is
    // checked at each boundary.
    const Case cases[] = {
        {12089, DropEnd::Accepted, true},
        {12090, DropEnd::Accepted, false},
        {12091, DropEnd::Accepted, true},
        {28474, DropEnd::Accepted, true},
        {28475, DropEnd::RefusedOnResultSize, true},
        {28478, DropEnd::RefusedOnResultSize, true},
    };
    for (Target target : {Target::PC1600, Target::PokEmul}) {
        // Besides the sound data: file header and routine, or routine and
        // the two closing zeros.
        const std::int64_t headerBytes = target == Target::PC1600 ? 131 : 117;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.size) + (target == Target::PC1600 ? " PC-1600" : " PokEmul"));
            // Periods of 2 and the end mark make up the sound data.
            const auto periodCount = static_cast<std::size_t>(c.size - headerBytes - 1);
            ConversionState state;
            const DropOutcome outcome =
                convertDrop(state, droppedFile(testwave::waveFile(testwave::repeatedPeriods(periodCount, 2))),
                            target, false, "eng");
            EXPECT_EQ(state.Datengroesse, c.size);
            EXPECT_EQ(outcome.end, c.end);
            // A size refusal still converts; only header refusals leave converted false.
            EXPECT_TRUE(outcome.converted);
            EXPECT_EQ(outcome.message.has_value(), c.message);
            if (outcome.message) {
                EXPECT_EQ(outcome.message->find("PC-1600 sound file size = " + std::to_string(c.size)), 0u);
            }
        }
    }
}

TEST(DropConversion, ProgramLengthAboveFFFFhIsRefusedAndNotPatched)
{
    ConversionState state;
    // 65420 periods give 65421 sound data bytes; with the 115-byte routine the program length is
    // 65536 = 10000h, which does not fit two bytes.
    const DropOutcome outcome = convertDrop(
        state, droppedFile(testwave::waveFile(testwave::repeatedPeriods(65420, 2))), Target::PC1600, false, "eng");
    EXPECT_EQ(outcome.end, DropEnd::RefusedOnResultSize);
    // 65552 = 65421 + 131.
    EXPECT_EQ(state.Datengroesse, 65552);
    // Characters 20 to 27 are tokens 5 and 6, the program length field, which keep the template's
    // value.
    EXPECT_EQ(state.HeaderPC1600.substr(20, 8), "&H65&H14");
}

TEST(DropConversion, LargestFileIsConvertedAndRefusedOnItsResult)
{
    std::string samples;
    // 499956 alternating samples make a 500000-byte file of 2-sample periods.
    for (std::size_t i = 0; i < 500000 - 44; ++i)
        samples.push_back(i % 2 == 0 ? '\xC0' : '\x40');
    const std::string wave = testwave::waveFile(samples);
    ASSERT_EQ(wave.size(), 500000u);
    ConversionState state;
    const DropOutcome outcome = convertDrop(state, droppedFile(wave), Target::PC1600, true, "eng");
    EXPECT_EQ(outcome.end, DropEnd::RefusedOnResultSize);
    // 249978 sound data bytes plus the 131-byte header.
    EXPECT_EQ(state.Datengroesse, 249978 + 131);
    EXPECT_EQ(outcome.message,
              "PC-1600 sound file size = 250109 bytes. file size too large !\n Sound file is not created");
    // The listing is still produced for a refused result.
    EXPECT_EQ(outcome.listing.substr(0, 12), "DATA:\r\tDEFB ");
}

TEST(DropConversion, LongNameKeepsItsWholeTitle)
{
    const std::string name = "a-name-of-far-more-than-twenty-five-characters.wav";
    ConversionState state;
    const DropOutcome outcome =
        convertDrop(state, droppedFile(testwave::waveFile(""), name), Target::PC1600, false, "eng");
    // The window title keeps the whole name; 44 bytes is the bare header of a file without
    // samples.
    EXPECT_EQ(outcome.windowTitle, name + " / 44 Bytes / 8 kHz");
    std::string titleBlock;
    // Token index times four gives the character offset of the title block, which starts after the
    // 16 tokens of file header.
    appendTokenBytes(titleBlock, std::string_view(state.HeaderPC1600).substr((16 + kTitleBlockOffset) * 4),
                     kTitleBlockBytes);
    // The block holds only the first 25 characters of the name.
    EXPECT_EQ(titleBlock, name.substr(0, 25));
    // Without samples the sound data is the end mark alone.
    EXPECT_EQ(state.BinZeile, "&HFF");
}
