#include "soundtemplates.h"

#include "bytetoken.h"


namespace conversion {

namespace {

// The PC-1600 header block as the converter starts every request with it.
// File header (bytes 0-15): FF 10 00 00 10, program length (65 14, always
// replaced), 00, load address 80C5h, 00, start address 80C5h, 00 00 0F.
// Then the Z80 playback routine, assembled for 80C5h; the comments give the
// address of each row there.
constexpr char kPC1600Block[] =
    "&Hff&H10&H00&H00&H10&H65&H14&H00&Hc5&H80&H00&Hc5&H80&H00&H00&H0f"
    // 80C5h: call title output; DI; HL := 8138h; end mark test
    "&Hcd&H0f&H81&Hf3&H21&H38&H81&H7e&Hfe&Hff&Hca&Hf3&H80&H47&H3e&Hc0"
    // 80D5h: first half with C0h; second half, C0h kept for a piece of 254
    "&Hd3&H18&Hcd&Hf5&H80&H10&Hfb&H7e&H47&Hfe&Hfe&H20&H04&H3e&Hc0&H18"
    // 80E5h: ... next byte; EI; RET
    "&H02&H3e&H40&Hd3&H18&Hcd&Hf5&H80&H10&Hfb&H23&Hc3&Hcc&H80&Hfb&Hc9"
    // 80F5h: delay unit, its length chosen by the delay selector at 810Eh
    "&Hc5&He5&H21&H0e&H81&H7e&H06&H0c&Hfe&H06&H28&H08&H06&H05&Hfe&H08"
    // 8105h: ... delay selector (0B) at 810Eh; title output from 810Fh
    "&H28&H02&H06&H01&H10&Hfe&He1&Hc1&Hc9&H0b&Hcd&H12&H01&Hcd&H09&H01"
    // 8115h: ... ROM 00EBh with DE := 811Eh; the title block begins
    "&H3e&H0d&H11&H1e&H81&Hcd&Heb&H00&Hc9&H20&H20&H20&H20&H20&H20&H20"
    // 8125h: title block
    "&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20&H20"
    // 8135h: end of the title block and its carriage return
    "&H20&H20&H0d";

static_assert(sizeof kPC1600Block - 1 == kPC1600BlockBytes * kTokenLength);

constexpr std::string_view kReplacement = "&H3F";    // "?"
constexpr std::string_view kBlankToken = "&H20";
constexpr std::string_view kCarriageReturnToken = "&H0d";

// One character of a UTF-8 name: its code point, or none for a byte that
// does not start a well-formed sequence. `next` moves past what was used; an
// ill-formed byte uses itself alone, so each such byte is one character.
struct DecodedCharacter {
    std::optional<char32_t> codePoint;
    std::size_t length;
};

DecodedCharacter decodeUtf8(std::string_view text, std::size_t at)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byteAt(at);
    if (lead < 0x80)
        return {lead, 1};

    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;  // anything below is an overlong form
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (at + length > text.size())
        return {std::nullopt, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned continuation = byteAt(at + i);
        if ((continuation & 0xC0) != 0x80)
            return {std::nullopt, 1};
        value = (value << 6) | (continuation & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > 0x10FFFF || surrogate)
        return {std::nullopt, 1};
    return {value, length};
}

} // namespace

const std::string_view kTemplatePC1600{kPC1600Block, kPC1600BlockBytes * kTokenLength};
const std::string_view kTemplatePokEmul = kTemplatePC1600.substr(kFileHeaderBytes * kTokenLength);

std::optional<std::string> delaySelectorToken(std::uint32_t sampleRate)
{
    // The routine's delay unit counts 12, 5 or 1 inner loops for 06, 08 and
    // any other value, which matches the three accepted rates.
    switch (sampleRate) {
    case 6000:
        return byteToken(0x06);
    case 8000:
        return byteToken(0x08);
    case 11025:
        return byteToken(0x0B);
    default:
        return std::nullopt;
    }
}

std::string titleBlockTokens(std::string_view fileName)
{
    std::string tokens;
    tokens.reserve((kTitleBlockBytes + 1) * kTokenLength);
    std::size_t at = 0;
    for (std::size_t position = 0; position < kTitleBlockBytes; ++position) {
        if (at >= fileName.size()) {
            // A shorter name leaves the template's blanks in place.
            tokens += kBlankToken;
            continue;
        }
        const DecodedCharacter character = decodeUtf8(fileName, at);
        at += character.length;
        // The pocket computer prints one byte per character.
        if (character.codePoint && *character.codePoint <= 0xFF)
            tokens += byteToken(static_cast<std::uint8_t>(*character.codePoint));
        else
            tokens += kReplacement;
    }
    tokens += kCarriageReturnToken;
    return tokens;
}

void patchRoutine(std::string& headerBlock, std::size_t routineStart,
                  std::string_view delaySelector, std::string_view titleTokens)
{
    patchTokens(headerBlock, routineStart + kDelaySelectorOffset, delaySelector);
    patchTokens(headerBlock, routineStart + kTitleBlockOffset, titleTokens);
}

void relocateRoutine(std::string& headerBlock, std::size_t routineStart, std::uint16_t address)
{
    const auto shift = static_cast<std::uint16_t>(address - kRoutineOrigin);
    for (std::size_t offset : kRelocatedOperands) {
        // Start from the operand as assembled, not as the block holds it, so
        // that entering an address twice for one drop cannot move it twice.
        const std::string_view assembled =
            kTemplatePokEmul.substr(offset * kTokenLength, 2 * kTokenLength);
        if (shift == 0) {
            patchTokens(headerBlock, routineStart + offset, assembled);
            continue;
        }
        const unsigned original = unsigned{tokenAt(assembled, 0)} | (unsigned{tokenAt(assembled, 1)} << 8);
        const auto moved = static_cast<std::uint16_t>(original + shift);
        patchTokens(headerBlock, routineStart + offset,
                    byteToken(static_cast<std::uint8_t>(moved & 0xFF)) +
                        byteToken(static_cast<std::uint8_t>(moved >> 8)));
    }
}

} // namespace conversion
