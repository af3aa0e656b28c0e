/*
 * Tests assembleSoundFile, which after a drop and an accepted load address unpacks the target's
 * header block and the sound data into the bytes to be saved. soundFileFor runs the chain
 * startDrop, convertDrop, enterAddress, assembleSoundFile on the worked example. The tests compare
 * results byte for byte and check relocation for a second address. They also check that a repeated
 * assembly starts afresh and how high the loaded bytes may reach.
 */
#include "conversion/soundfile.h"

#include "conversion/addressentry.h"
#include "conversion/dropconversion.h"

#include "wavebuilder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace conversion;
using testwave::bytesOf;

namespace {

// These samples give the period bytes 4, 3, 5 and the end mark.
const std::string kWorkedExampleSamples =
    bytesOf({0x80, 0xC0, 0xC0, 0x40, 0x40, 0xC0, 0x40, 0x40, 0xC0, 0xC0, 0xC0, 0x40, 0x80, 0x80});

// The playback routine with delay selector 08 and the title block of
// "recording-of-a-short-tone.wav".
const std::string kShortToneRoutine = bytesOf({
    0xCD, 0x0F, 0x81, 0xF3, 0x21, 0x38, 0x81, 0x7E, 0xFE, 0xFF, 0xCA, 0xF3, 0x80, 0x47, 0x3E, 0xC0,
    0xD3, 0x18, 0xCD, 0xF5, 0x80, 0x10, 0xFB, 0x7E, 0x47, 0xFE, 0xFE, 0x20, 0x04, 0x3E, 0xC0, 0x18,
    0x02, 0x3E, 0x40, 0xD3, 0x18, 0xCD, 0xF5, 0x80, 0x10, 0xFB, 0x23, 0xC3, 0xCC, 0x80, 0xFB, 0xC9,
    0xC5, 0xE5, 0x21, 0x0E, 0x81, 0x7E, 0x06, 0x0C, 0xFE, 0x06, 0x28, 0x08, 0x06, 0x05, 0xFE, 0x08,
    0x28, 0x02, 0x06, 0x01, 0x10, 0xFE, 0xE1, 0xC1, 0xC9, 0x08, 0xCD, 0x12, 0x01, 0xCD, 0x09, 0x01,
    0x3E, 0x0D, 0x11, 0x1E, 0x81, 0xCD, 0xEB, 0x00, 0xC9, 0x72, 0x65, 0x63, 0x6F, 0x72, 0x64, 0x69,
    0x6E, 0x67, 0x2D, 0x6F, 0x66, 0x2D, 0x61, 0x2D, 0x73, 0x68, 0x6F, 0x72, 0x74, 0x2D, 0x74, 0x6F,
    0x6E, 0x65, 0x0D});

// Sound data, end mark and the two closing zeros that end both targets' files.
const std::string kShortToneData = bytesOf({0x04, 0x03, 0x05, 0xFF, 0x00, 0x00});

// One whole request: drop, address, assembly.
std::string soundFileFor(ConversionState& state, Target target, std::string_view address)
{
    // Clears the file and output so the helper can run again on the same state.
    startDrop(state);
    const std::string wave = testwave::waveFile(kWorkedExampleSamples);
    const DropOutcome drop = convertDrop(
        state, {wave, wave.size(), "recording-of-a-short-tone.wav"}, target, false, "eng");
    EXPECT_EQ(drop.end, DropEnd::Accepted);
    EXPECT_EQ(enterAddress(state, "\r", address, "eng").end, AddressEnd::Accepted);
    return assembleSoundFile(state);
}

} // namespace

TEST(SoundFile, PC1600FileOfTheShortTone)
{
    ConversionState state;
    const std::string file = soundFileFor(state, Target::PC1600, "80C5");
    // Bytes 5 and 6 hold the program length 77h; bytes 8 to 9 and 11 to 12 hold the load address,
    // low byte first.
    const std::string header =
        bytesOf({0xFF, 0x10, 0x00, 0x00, 0x10, 0x77, 0x00, 0x00, 0xC5, 0x80, 0x00, 0xC5, 0x80, 0x00, 0x00, 0x0F});
    // 137 = 16 file header + 115 routine + 4 sound data bytes + 2 closing zeros; Datengroesse
    // stays 135, without the zeros.
    EXPECT_EQ(file.size(), 137u);
    EXPECT_EQ(file, header + kShortToneRoutine + kShortToneData);
    EXPECT_EQ(state.BinStringPC1600, file);
    EXPECT_EQ(state.Datengroesse, 135);
}

TEST(SoundFile, PokEmulFileOfTheShortTone)
{
    ConversionState state;
    const std::string file = soundFileFor(state, Target::PokEmul, "80C5");
    // 121 bytes: the routine and data with no file header.
    EXPECT_EQ(file.size(), 121u);
    EXPECT_EQ(file, kShortToneRoutine + kShortToneData);
}

TEST(SoundFile, PokEmulFileAtC0C5CarriesTheRelocatedRoutine)
{
    // C0C5h is 4000h above the assembled address: the high byte of each of
    // the eight absolute operands grows by 40h, the ROM entries stay.
    std::string routine = kShortToneRoutine;
    // Each listed offset holds the low byte of an absolute address, so the byte after it is raised
    // by 40h.
    for (std::size_t operand : {1u, 5u, 11u, 19u, 38u, 44u, 51u, 83u})
        routine[operand + 1] = static_cast<char>(routine[operand + 1] + 0x40);
    ConversionState state;
    const std::string file = soundFileFor(state, Target::PokEmul, "C0C5");
    EXPECT_EQ(file.substr(0, 7), bytesOf({0xCD, 0x0F, 0xC1, 0xF3, 0x21, 0x38, 0xC1}));
    EXPECT_EQ(file, routine + kShortToneData);
}

TEST(SoundFile, PC1600FileAtC0C5CarriesTheAddressAndTheRelocatedRoutine)
{
    ConversionState state;
    const std::string file = soundFileFor(state, Target::PC1600, "C0C5");
    EXPECT_EQ(file.size(), 137u);
    // The load address appears twice in the file header, low byte first.
    EXPECT_EQ(file.substr(8, 5), bytesOf({0xC5, 0xC0, 0x00, 0xC5, 0xC0}));
    EXPECT_EQ(file.substr(16, 7), bytesOf({0xCD, 0x0F, 0xC1, 0xF3, 0x21, 0x38, 0xC1}));
    EXPECT_EQ(file.substr(16 + 83, 2), bytesOf({0x1E, 0xC1}));
    // The data follows header and routine at 16 + 115 = 131.
    EXPECT_EQ(file.substr(131), kShortToneData);
}

TEST(SoundFile, RequestKeepsTheTargetOfItsDrop)
{
    // The window may show the other target by the time of the save; the
    // state alone decides, and it says what was dropped.
    ConversionState state;
    std::string file = soundFileFor(state, Target::PC1600, "80C5");
    EXPECT_EQ(state.requestTarget, Target::PC1600);
    EXPECT_EQ(file.size(), 137u);
    // The prompt follows the target stored at drop time.
    EXPECT_EQ(savePrompt(state.requestTarget), "Save PC-1600 Sound File");

    file = soundFileFor(state, Target::PokEmul, "80C5");
    EXPECT_EQ(state.requestTarget, Target::PokEmul);
    EXPECT_EQ(file.size(), 121u);
    EXPECT_EQ(savePrompt(state.requestTarget), "Save PokEmul Sound File");
}

TEST(SoundFile, PiecesAndRemaindersOfEitherCaseGiveTheSameByte)
{
    ConversionState state;
    state.requestTarget = Target::PokEmul;
    state.HeaderLaenge = 115;
    state.HeaderPokeMul = "&Hcd";  // only its first token is there; the rest reads 0
    state.BinZeile = "&Hfe&HFE&HFF";
    // 115 routine + 3 data bytes + 2 closing zeros = 120, the expected file length.
    state.Datengroesse = 115 + 3 + 2;
    const std::string file = assembleSoundFile(state);
    EXPECT_EQ(file.size(), 120u);
    // tokenAt past the end reads 0, so every routine byte after the first is 0.
    EXPECT_EQ(file.substr(0, 2), bytesOf({0xCD, 0x00}));
    // &Hfe and &HFE both give FEh.
    EXPECT_EQ(file.substr(115), bytesOf({0xFE, 0xFE, 0xFF, 0x00, 0x00}));
}

TEST(SoundFile, SecondTryAfterAFailedWriteGivesOneWholeFileAtItsOwnAddress)
{
    for (Target target : {Target::PC1600, Target::PokEmul}) {
        SCOPED_TRACE(savePrompt(target));
        ConversionState state;
        const std::string first = soundFileFor(state, target, "C0C5");
        ASSERT_EQ(enterAddress(state, "\r", "80C5", "eng").end, AddressEnd::Accepted);
        // The result must equal what a fresh request at 80C5h gives, so no relocation from C0C5h
        // carries over and nothing is appended.
        const std::string second = assembleSoundFile(state);

        ConversionState fresh;
        EXPECT_EQ(second, soundFileFor(fresh, target, "80C5"));
        EXPECT_EQ(second.size(), first.size());
    }
}

TEST(SoundFile, NoAcceptedAddressLoadsAByteAboveEFFF)
{
    struct Case {
        Target target;
        std::size_t unloadedBytes;  // the PC-1600 file header stays outside the memory
    };
    for (const Case& c : {Case{Target::PC1600, 16}, Case{Target::PokEmul, 0}}) {
        SCOPED_TRACE(savePrompt(c.target));
        ConversionState state;
        soundFileFor(state, c.target, "80C5");
        // The highest start address accepted for this result size.
        const std::int64_t highest = kHighestLoadAddress - state.Datengroesse;
        char above[5];
        // %04X writes four upper-case hex digits, and the fifth char holds the terminator.
        std::snprintf(above, sizeof above, "%04X", static_cast<unsigned>(highest + 1));
        EXPECT_EQ(enterAddress(state, "\r", above, "eng").end, AddressEnd::RefusedOnEnd);

        char text[5];
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(highest));
        ASSERT_EQ(enterAddress(state, "\r", text, "eng").end, AddressEnd::Accepted);
        const std::string file = assembleSoundFile(state);
        // The PC-1600 file header is not loaded into memory, so it is left out of the span.
        const auto loaded = static_cast<std::int64_t>(file.size() - c.unloadedBytes);
        EXPECT_LE(highest + loaded - 1, kHighestLoadAddress);
    }
}

TEST(SoundFile, PokEmulFileOf119BytesIsRefusedAtEFFD)
{
    // One period byte and the end mark: 119 bytes, which from EFFDh would
    // reach F073h.
    ConversionState state;
    const std::string wave = testwave::waveFile(testwave::periods({4}));
    ASSERT_EQ(convertDrop(state, {wave, wave.size(), "A.wav"}, Target::PokEmul, false, "eng").end,
              DropEnd::Accepted);
    // 115 routine + 1 period byte + end mark + 2 closing zeros.
    EXPECT_EQ(state.Datengroesse, 119);
    EXPECT_EQ(enterAddress(state, "\r", "EFFD", "eng").end, AddressEnd::RefusedOnEnd);
    // EF88h + 118 = EFFEh, which stays inside the limit.
    EXPECT_EQ(enterAddress(state, "\r", "EF88", "eng").end, AddressEnd::Accepted);
    EXPECT_EQ(assembleSoundFile(state).size(), 119u);
}
