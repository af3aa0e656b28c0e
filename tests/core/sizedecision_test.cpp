/*
 * Tests the size steps that follow sample conversion. patchProgramLength writes the PC-1600
 * program length into the header block and adds the header to Datengroesse. countPokEmulFile turns
 * Datengroesse into the whole PokEmul file size, and decideSize accepts or refuses a size with a
 * message per language. soundDataBytes recovers the sound data count from either target's result.
 */
#include "conversion/sizedecision.h"

#include "conversion/bytetoken.h"
#include "conversion/soundtemplates.h"

#include <gtest/gtest.h>

using namespace conversion;

namespace {

// The state as a PC-1600 drop leaves it: a 131-byte header length and the template block, with
// Datengroesse still holding the sound data count.
ConversionState pc1600State(std::int64_t soundDataBytes)
{
    ConversionState state;
    state.HeaderLaenge = 131;
    state.HeaderPC1600 = kTemplatePC1600;
    state.Datengroesse = soundDataBytes;
    return state;
}

} // namespace

TEST(ProgramLength, PatchesTheFieldAndCountsTheHeader)
{
    struct Case {
        std::int64_t soundDataBytes;
        std::string low, high;
        std::int64_t size;  // Datengroesse afterwards
    };
    // The program length is sound data + 115, written low byte first, and Datengroesse becomes
    // sound data + 131; for example, 4 gives 119 = 77h, so low 77, high 00.
    const Case cases[] = {
        {4, "&H77", "&H00", 135},          // 119: two digits
        {1000, "&H5B", "&H04", 1131},      // 1115 = 45Bh: three digits
        {10000, "&H83", "&H27", 10131},    // 10115 = 2783h: four digits
        {65420, "&HFF", "&HFF", 65551},    // FFFFh, the largest that fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundDataBytes);
        ConversionState state = pc1600State(c.soundDataBytes);
        patchProgramLength(state);
        EXPECT_EQ(state.PrgLngLowByte, c.low);
        EXPECT_EQ(state.PrgLngHighByte, c.high);
        EXPECT_EQ(state.Datengroesse, c.size);
        EXPECT_EQ(state.HeaderPC1600.size(), 524u);
        // Only tokens 5 and 6, characters 20 to 27, differ from the template.
        std::string expected(kTemplatePC1600);
        expected.replace(20, 8, c.low + c.high);
        EXPECT_EQ(state.HeaderPC1600, expected);
    }
}

TEST(ProgramLength, AboveFFFFhSetsNoToken)
{
    ConversionState state = pc1600State(65421);  // program length 10000h
    state.PrgLngLowByte = "&H11";
    state.PrgLngHighByte = "&H22";
    // 65421 + 115 = 10000h does not fit, so tokens and block stay as they were, but Datengroesse
    // still grows by 131 to 65552.
    patchProgramLength(state);
    EXPECT_EQ(state.Datengroesse, 65552);
    EXPECT_EQ(state.PrgLngLowByte, "&H11");
    EXPECT_EQ(state.PrgLngHighByte, "&H22");
    EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);
    EXPECT_FALSE(decideSize(state.Datengroesse, "eng").accepted);
}

TEST(SizeDecision, BoundariesAndMessages)
{
    struct Case {
        std::int64_t size;
        std::string_view language;
        bool accepted;
        std::optional<std::string> message;
    };
    // Sizes 1 to 12089 get the size alone, 12090 gets no message, 12091 to 28474 add the 32 KB
    // extension note, and anything above 28474 is refused.
    const Case cases[] = {
        {1, "eng", true, "PC-1600 sound file size = 1 bytes."},
        {2341, "eng", true, "PC-1600 sound file size = 2341 bytes."},
        {12089, "eng", true, "PC-1600 sound file size = 12089 bytes."},
        {12089, "ger", true, "PC1600 Soundfilegrösse = 12089 Bytes."},
        {12090, "eng", true, std::nullopt},
        {12090, "ger", true, std::nullopt},
        {12091, "eng", true, "PC-1600 sound file size = 12091 bytes.\nYou need a 32 KB memory extention in Slot 1 "},
        {12091, "ger", true, "PC-1600 Soundfilegrösse = 12091 Bytes.\nBenötigt wird eine 32 KB Erweiterung in Slot 1 "},
        // EFFFh - 80C5h: the largest result that an address can hold.
        {28474, "eng", true, "PC-1600 sound file size = 28474 bytes.\nYou need a 32 KB memory extention in Slot 1 "},
        {28474, "ger", true, "PC-1600 Soundfilegrösse = 28474 Bytes.\nBenötigt wird eine 32 KB Erweiterung in Slot 1 "},
        {28475, "eng", false, "PC-1600 sound file size = 28475 bytes. file size too large !\n Sound file is not created"},
        {28475, "ger", false, "PC1600 Soundfilegrösse = 28475 Bytes. Soundfile ist zu gross! \n Soundfile wird nicht erstellt!"},
        {28478, "eng", false, "PC-1600 sound file size = 28478 bytes. file size too large !\n Sound file is not created"},
        {28479, "eng", false, "PC-1600 sound file size = 28479 bytes. file size too large !\n Sound file is not created"},
        {249978, "eng", false, "PC-1600 sound file size = 249978 bytes. file size too large !\n Sound file is not created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::string(c.language));
        const SizeDecision decision = decideSize(c.size, c.language);
        EXPECT_EQ(decision.accepted, c.accepted);
        EXPECT_EQ(decision.message, c.message);
    }
}

TEST(PokEmulSize, CountsRoutineSoundDataAndClosingZeros)
{
    ConversionState state;
    state.requestTarget = Target::PokEmul;
    state.HeaderLaenge = 115;
    state.HeaderPokeMul = kTemplatePokEmul;
    state.Datengroesse = 2;  // one period byte and the end mark
    countPokEmulFile(state);
    // 119 = 115 routine bytes + 2 sound data bytes + 2 closing zeros; the PC-1600 program length
    // tokens stay unset.
    EXPECT_EQ(state.Datengroesse, 119);  // the whole file
    EXPECT_EQ(soundDataBytes(state), 2);
    EXPECT_EQ(state.HeaderPokeMul, kTemplatePokEmul);
    EXPECT_EQ(state.PrgLngLowByte, "");
}

TEST(PokEmulSize, SoundDataBytesUndoTheSizeStepOfEitherTarget)
{
    // Round trip: soundDataBytes undoes patchProgramLength and countPokEmulFile alike.
    for (std::int64_t soundData : {1, 4, 28342}) {
        SCOPED_TRACE(soundData);
        ConversionState pc1600 = pc1600State(soundData);
        patchProgramLength(pc1600);
        EXPECT_EQ(soundDataBytes(pc1600), soundData);

        ConversionState pokEmul;
        pokEmul.requestTarget = Target::PokEmul;
        pokEmul.HeaderLaenge = 115;
        pokEmul.Datengroesse = soundData;
        countPokEmulFile(pokEmul);
        EXPECT_EQ(soundDataBytes(pokEmul), soundData);
    }
}
