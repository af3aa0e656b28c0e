#include "sizedecision.h"

#include "bytetoken.h"
#include "soundtemplates.h"
#include "texts.h"

namespace conversion {

namespace {

// The texts name the PC-1600 for both targets. The blanks at their ends
// belong to them.
constexpr Bilingual kSizeLead{"PC1600 Soundfilegrösse = ", "PC-1600 sound file size = "};
constexpr Bilingual kExtensionSizeLead{"PC-1600 Soundfilegrösse = ", "PC-1600 sound file size = "};
constexpr Bilingual kSizeUnit{" Bytes.", " bytes."};
constexpr Bilingual kExtensionNote{"Benötigt wird eine 32 KB Erweiterung in Slot 1 ",
                                   "You need a 32 KB memory extention in Slot 1 "};
constexpr Bilingual kTooLargeFirstLine{" Soundfile ist zu gross! ", " file size too large !"};
constexpr Bilingual kTooLargeSecondLine{" Soundfile wird nicht erstellt!", " Sound file is not created"};

std::optional<std::string> sizeMessage(const Bilingual& lead, std::int64_t size,
                                       std::string_view language)
{
    auto message = choose(lead, language);
    auto unit = choose(kSizeUnit, language);
    if (message && unit)
        *message += std::to_string(size) + *unit;
    return message;
}

} // namespace

void patchProgramLength(ConversionState& state)
{
    // The program length counts the routine and the sound data, not the
    // file header before them nor the two zero bytes after them.
    state.Datengroesse += state.HeaderLaenge - static_cast<std::int64_t>(kFileHeaderBytes);
    const std::int64_t programLength = state.Datengroesse;
    if (programLength >= 0 && programLength <= kLargestProgramLength) {
        state.PrgLngLowByte = byteToken(static_cast<std::uint8_t>(programLength & 0xFF));
        state.PrgLngHighByte = byteToken(static_cast<std::uint8_t>(programLength >> 8));
        patchTokens(state.HeaderPC1600, kProgramLengthField, state.PrgLngLowByte + state.PrgLngHighByte);
    }
    state.Datengroesse += static_cast<std::int64_t>(kFileHeaderBytes);
}

void countPokEmulFile(ConversionState& state)
{
    state.Datengroesse += state.HeaderLaenge + static_cast<std::int64_t>(kClosingZeroBytes);
}

std::int64_t soundDataBytes(const ConversionState& state)
{
    // The PC-1600 size leaves the two closing zero bytes out (its file
    // header, which is not loaded, more than makes up for them); the
    // PokEmul size counts them.
    std::int64_t bytes = state.Datengroesse - state.HeaderLaenge;
    if (state.requestTarget == Target::PokEmul)
        bytes -= static_cast<std::int64_t>(kClosingZeroBytes);
    return bytes;
}

SizeDecision decideSize(std::int64_t size, std::string_view language)
{
    SizeDecision decision;
    if (size > kExtensionThreshold && size <= kLargestResult) {
        decision.message = sizeMessage(kExtensionSizeLead, size, language);
        if (auto note = choose(kExtensionNote, language); decision.message && note)
            *decision.message += std::string(kLineEnd) + *note;
    } else if (size > kLargestResult) {
        decision.accepted = false;
        decision.message = sizeMessage(kSizeLead, size, language);
        auto first = choose(kTooLargeFirstLine, language);
        auto second = choose(kTooLargeSecondLine, language);
        if (decision.message && first && second)
            *decision.message += *first + std::string(kLineEnd) + *second;
    } else if (size < kExtensionThreshold) {
        decision.message = sizeMessage(kSizeLead, size, language);
    }
    // Exactly 12090 passes without a message.
    return decision;
}

} // namespace conversion
