/*
 * Checks the sound templates, which are strings of four-character "&Hxx" tokens, against byte
 * tables written out in full. The PC-1600 template is a file header followed by the routine, and
 * the PokEmul template is the routine alone. The tests then work on copies of a template that are
 * changed in place: patchRoutine writes a delay selector and a title block into the routine, and
 * relocateRoutine moves its absolute operands to a new load address. The helpers decode tokens
 * back to bytes, so each check compares numbers rather than text.
 */
#include "conversion/soundtemplates.h"

#include "conversion/bytetoken.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <vector>

using namespace conversion;

namespace {

// The header that precedes the routine only in the PC-1600 template; routineOf skips
// kFileHeaderBytes tokens to get past it.
constexpr std::array<int, 16> kFileHeader = {
    0xFF, 0x10, 0x00, 0x00, 0x10, 0x65, 0x14, 0x00, 0xC5, 0x80, 0x00, 0xC5, 0x80, 0x00, 0x00, 0x0F};

// The routine as assembled, before any patch or relocation; the tests derive each expected byte
// from this table.
constexpr std::array<int, 115> kRoutine = {
    0xCD, 0x0F, 0x81, 0xF3, 0x21, 0x38, 0x81, 0x7E, 0xFE, 0xFF, 0xCA, 0xF3, 0x80, 0x47, 0x3E, 0xC0,
    0xD3, 0x18, 0xCD, 0xF5, 0x80, 0x10, 0xFB, 0x7E, 0x47, 0xFE, 0xFE, 0x20, 0x04, 0x3E, 0xC0, 0x18,
    0x02, 0x3E, 0x40, 0xD3, 0x18, 0xCD, 0xF5, 0x80, 0x10, 0xFB, 0x23, 0xC3, 0xCC, 0x80, 0xFB, 0xC9,
    0xC5, 0xE5, 0x21, 0x0E, 0x81, 0x7E, 0x06, 0x0C, 0xFE, 0x06, 0x28, 0x08, 0x06, 0x05, 0xFE, 0x08,
    0x28, 0x02, 0x06, 0x01, 0x10, 0xFE, 0xE1, 0xC1, 0xC9, 0x0B, 0xCD, 0x12, 0x01, 0xCD, 0x09, 0x01,
    0x3E, 0x0D, 0x11, 0x1E, 0x81, 0xCD, 0xEB, 0x00, 0xC9, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x0D};

std::vector<int> bytesOf(std::string_view tokens)
{
    std::vector<int> bytes;
    // One entry per token, each decoded by tokenAt, so the vector's length is the token count
    // rather than the string's length.
    for (std::size_t k = 0; k < tokenCount(tokens); ++k)
        bytes.push_back(tokenAt(tokens, k));
    return bytes;
}

std::vector<int> routineOf(std::string_view pc1600Block)
{
    // The offset is in characters, not tokens: 16 header bytes at four characters per token skip
    // the first 64 characters.
    return bytesOf(pc1600Block.substr(kFileHeaderBytes * kTokenLength));
}

int wordAt(const std::vector<int>& bytes, std::size_t offset)
{
    // Little-endian, low byte first: the bytes 0x0F, 0x81 read as 0x810F.
    return bytes[offset] | (bytes[offset + 1] << 8);
}

} // namespace

TEST(SoundTemplates, HoldTheFileHeaderAndTheRoutineByteForByte)
{
    std::vector<int> expected(kFileHeader.begin(), kFileHeader.end());
    expected.insert(expected.end(), kRoutine.begin(), kRoutine.end());
    EXPECT_EQ(bytesOf(kTemplatePC1600), expected);
    EXPECT_EQ(bytesOf(kTemplatePokEmul), std::vector<int>(kRoutine.begin(), kRoutine.end()));
}

TEST(SoundTemplates, AreTokenStringsWithLowerCaseDigits)
{
    // 524 characters are 131 tokens of four, that is 16 header bytes plus 115 routine bytes; 460
    // characters are the 115 routine bytes alone.
    EXPECT_EQ(kTemplatePC1600.size(), 524u);
    EXPECT_EQ(kTemplatePokEmul.size(), 460u);
    EXPECT_EQ(kTemplatePC1600.substr(0, 8), "&Hff&H10");
    EXPECT_EQ(kTemplatePokEmul.substr(0, 4), "&Hcd");
    for (std::size_t k = 0; k < tokenCount(kTemplatePC1600); ++k) {
        // Walks the template at fixed steps of kTokenLength, so a token of the wrong length would
        // shift every later check.
        const std::string_view token = kTemplatePC1600.substr(k * kTokenLength, kTokenLength);
        EXPECT_EQ(token.substr(0, 2), "&H") << "token " << k;
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(token[2])) ||
                     std::isupper(static_cast<unsigned char>(token[3])))
            << "token " << k << " is " << token;
    }
}

TEST(SoundTemplates, DelaySelectorFollowsTheSampleRate)
{
    // Only these three sample rates give a selector, and the digit B comes out in upper case here,
    // unlike the templates' own tokens.
    EXPECT_EQ(delaySelectorToken(6000), "&H06");
    EXPECT_EQ(delaySelectorToken(8000), "&H08");
    EXPECT_EQ(delaySelectorToken(11025), "&H0B");
    // Rates one away on either side of each accepted one are refused as well, so the match is
    // exact, not a range.
    for (std::uint32_t refused : {0u, 5999u, 6001u, 7999u, 8001u, 11024u, 11026u, 22050u, 44100u})
        EXPECT_EQ(delaySelectorToken(refused), std::nullopt) << refused;
}

TEST(SoundTemplates, TitleBlockTakesTheFirst25CharactersOfTheName)
{
    // The extension is lost first.
    EXPECT_EQ(titleBlockTokens("recording-of-a-short-tone.wav"),
              "&H72&H65&H63&H6F&H72&H64&H69&H6E&H67&H2D&H6F&H66&H2D"
              "&H61&H2D&H73&H68&H6F&H72&H74&H2D&H74&H6F&H6E&H65&H0d");
    // A name of exactly 25 characters keeps all of them: index 24 is its final 'a'.
    EXPECT_EQ(bytesOf(titleBlockTokens("twenty-five-characters.wa")).at(24), 'a');
}

TEST(SoundTemplates, TitleBlockFill)
{
    struct Case {
        std::string_view name;
        std::string_view start;  // the title block's first bytes; the rest are blanks
    };
    // A valid character up to U+00FF becomes its one byte, so ü becomes 0xFC; any other character
    // becomes a single '?', and so does each byte that is not part of a well-formed UTF-8
    // sequence.
    const Case cases[] = {
        {"", ""},
        {"A.wav", "A.wav"},
        {"M\xC3\xBCsik.wav", "M\xFCsik.wav"},      // ü fits one byte
        {"\xE2\x82\xAC.wav", "?.wav"},              // € does not
        {"\xF0\x9F\x8E\xB5.wav", "?.wav"},          // a four-byte character is one character
        {"a\xFF" "b.wav", "a?b.wav"},               // an invalid byte
        {"a\xE2\x82" "b.wav", "a??b.wav"},          // a cut sequence: each byte on its own
        {"\xC0\xAF.wav", "??.wav"},                 // an overlong form
        {"\xED\xA0\x80.wav", "???.wav"},            // an encoded surrogate
    };
    for (const Case& c : cases) {
        // The expected block is the start padded with blanks to kTitleBlockBytes, then one
        // carriage return, which is why the token count is kTitleBlockBytes + 1.
        std::string expected(c.start);
        expected.resize(kTitleBlockBytes, ' ');
        expected.push_back('\r');
        const std::string tokens = titleBlockTokens(c.name);
        EXPECT_EQ(tokens.size(), (kTitleBlockBytes + 1) * kTokenLength);
        std::string block;
        appendTokenBytes(block, tokens, kTitleBlockBytes + 1);
        EXPECT_EQ(block, expected) << c.name;
    }
}

TEST(SoundTemplates, TitleBlockCountsMultiByteCharactersAsOne)
{
    // Thirty two-byte characters make 60 bytes; counting characters rather than bytes gives 25
    // bytes of 0xE4.
    std::string name;
    for (int i = 0; i < 30; ++i)
        name += "\xC3\xA4";  // ä
    std::string block;
    appendTokenBytes(block, titleBlockTokens(name), kTitleBlockBytes);
    EXPECT_EQ(block, std::string(kTitleBlockBytes, '\xE4'));
}

TEST(SoundTemplates, PatchRoutinePlacesSelectorAndTitleAndKeepsTheLength)
{
    std::string pc1600(kTemplatePC1600);
    std::string pokEmul(kTemplatePokEmul);
    patchRoutine(pc1600, kFileHeaderBytes, "&H06", titleBlockTokens("A.wav"));
    patchRoutine(pokEmul, 0, "&H08", titleBlockTokens("A.wav"));
    EXPECT_EQ(pc1600.size(), 524u);
    EXPECT_EQ(pokEmul.size(), 460u);

    const std::vector<int> routine = routineOf(pc1600);
    // The selector lands at offset 73 of the routine in both templates; for PC-1600 the routine
    // starts after the header, which is why patchRoutine gets kFileHeaderBytes there and 0 for
    // PokEmul.
    EXPECT_EQ(routine[73], 0x06);
    EXPECT_EQ(bytesOf(pokEmul)[73], 0x08);
    // The title fills offsets 89 to 113, so "A.wav" takes 89 to 93, blanks start at 94, and the
    // carriage return stays at 114, the routine's last byte.
    EXPECT_EQ(routine[89], 'A');
    EXPECT_EQ(routine[93], 'v');
    EXPECT_EQ(routine[94], ' ');
    EXPECT_EQ(routine[114], 0x0D);
    // Everything else stays as the template has it.
    std::vector<int> expected(kRoutine.begin(), kRoutine.end());
    expected[73] = 0x06;
    for (std::size_t i = 89; i < 94; ++i)
        expected[i] = std::string_view("A.wav")[i - 89];
    EXPECT_EQ(routine, expected);
    // The header's 64 characters come through the patch unchanged.
    EXPECT_EQ(pc1600.substr(0, 64), kTemplatePC1600.substr(0, 64));
}

TEST(SoundTemplates, RelocationMovesTheEightAbsoluteOperands)
{
    std::string block(kTemplatePC1600);
    // Each listed word gains 0x4000 here, which means an origin of 0x80C5: the operand at offsets
    // 2 and 3, 0x810F, becomes 0xC10F.
    relocateRoutine(block, kFileHeaderBytes, 0xC0C5);
    const std::vector<int> routine = routineOf(block);
    EXPECT_EQ(std::vector<int>(routine.begin(), routine.begin() + 7),
              (std::vector<int>{0xCD, 0x0F, 0xC1, 0xF3, 0x21, 0x38, 0xC1}));
    EXPECT_EQ(routine[83], 0x1E);
    EXPECT_EQ(routine[84], 0xC1);

    const std::vector<int> assembled(kRoutine.begin(), kRoutine.end());
    for (std::size_t offset : kRelocatedOperands)
        EXPECT_EQ(wordAt(routine, offset), wordAt(assembled, offset) + 0x4000) << offset;
    // The ROM entries and every byte that is no operand stay.
    std::vector<int> rest = routine;
    std::vector<int> assembledRest = assembled;
    // Zeroing the relocated words in both copies lets every other byte be compared as it stands.
    for (std::size_t offset : kRelocatedOperands) {
        rest[offset] = rest[offset + 1] = 0;
        assembledRest[offset] = assembledRest[offset + 1] = 0;
    }
    EXPECT_EQ(rest, assembledRest);
    // These words are absolute too, but kRelocatedOperands does not list them, so they keep their
    // assembled values.
    EXPECT_EQ(wordAt(routine, 75), 0x0112);
    EXPECT_EQ(wordAt(routine, 78), 0x0109);
    EXPECT_EQ(wordAt(routine, 86), 0x00EB);
}

TEST(SoundTemplates, RelocationToTheAssembledAddressChangesNothing)
{
    std::string block(kTemplatePC1600);
    // Relocating to kRoutineOrigin is a shift of zero.
    relocateRoutine(block, kFileHeaderBytes, kRoutineOrigin);
    EXPECT_EQ(block, kTemplatePC1600);

    // Moving it elsewhere and back again, or twice to one place, does not
    // add the shifts up.
    relocateRoutine(block, kFileHeaderBytes, 0xA000);
    const std::string once = block;
    relocateRoutine(block, kFileHeaderBytes, 0xA000);
    EXPECT_EQ(block, once);
    relocateRoutine(block, kFileHeaderBytes, kRoutineOrigin);
    EXPECT_EQ(block, kTemplatePC1600);
}

TEST(SoundTemplates, RelocationWorksOnTheRoutineAlone)
{
    std::string block(kTemplatePokEmul);
    // With a routine offset of 0 the same operand offsets apply: the word at offsets 5 and 6,
    // 0x8138 in the template, becomes 0xC138, and the length stays 460.
    relocateRoutine(block, 0, 0xC0C5);
    EXPECT_EQ(block.size(), 460u);
    EXPECT_EQ(wordAt(bytesOf(block), 5), 0xC138);
}
