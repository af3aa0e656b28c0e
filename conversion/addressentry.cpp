#include "addressentry.h"

#include "bytetoken.h"
#include "soundtemplates.h"
#include "texts.h"

#include <limits>

namespace conversion {

namespace {

constexpr std::size_t kAddressDigits = 4;
constexpr std::size_t kPC1600RoutineStart = kFileHeaderBytes;
constexpr std::size_t kPokEmulRoutineStart = 0;

// The field holds what the user typed, so its length is counted in
// characters, not in UTF-8 bytes: "80€5" is four characters long.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

AddressOutcome refuse(ConversionState& state, AddressEnd end, const Bilingual& message,
                      std::string_view language)
{
    state.AdresseAudioFile.clear();
    return {end, choose(message, language)};
}

} // namespace

std::int64_t leadingHexValue(std::string_view text)
{
    constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        // A long run of digits stays far out of range instead of overflowing.
        if (value > (kSaturated - digit) / 16)
            return kSaturated;
        value = value * 16 + digit;
    }
    return value;
}

AddressOutcome enterAddress(ConversionState& state, std::string_view key,
                            std::string_view fieldText, std::string_view language)
{
    state.AdresseAudioFile.clear();
    if (!isConfirmKey(key))
        return {};

    state.AdresseAudioFile = fieldText;
    if (characterCount(fieldText) != kAddressDigits)
        return refuse(state, AddressEnd::RefusedOnLength, texts::kAddressLength, language);

    state.AdresseAudioFile = "&H" + std::string(fieldText);
    const std::int64_t address = leadingHexValue(fieldText);
    if (address < kLowestLoadAddress || address > kHighestLoadAddress)
        return refuse(state, AddressEnd::RefusedOnRange, texts::kAddressRange, language);
    // A refused result keeps its size here, which no address can pass.
    if (address + state.Datengroesse > kHighestLoadAddress)
        return refuse(state, AddressEnd::RefusedOnEnd, texts::kAddressTooHigh, language);

    state.LowByteDatenAnfang = byteToken(static_cast<std::uint8_t>(address & 0xFF));
    state.HighByteDatenAnfang = byteToken(static_cast<std::uint8_t>(address >> 8));
    // The drop's target decides, so a switch of the target while the prompt
    // is shown cannot give a PokEmul request a PC-1600 header. Under either
    // target the routine's own jumps and data pointer must follow it to
    // where it is loaded, or it cannot play from any other address.
    const auto loadAddress = static_cast<std::uint16_t>(address);
    if (state.requestTarget == Target::PC1600) {
        const std::string addressTokens = state.LowByteDatenAnfang + state.HighByteDatenAnfang;
        patchTokens(state.HeaderPC1600, kLoadAddressField, addressTokens);
        patchTokens(state.HeaderPC1600, kStartAddressField, addressTokens);
        relocateRoutine(state.HeaderPC1600, kPC1600RoutineStart, loadAddress);
    } else {
        relocateRoutine(state.HeaderPokeMul, kPokEmulRoutineStart, loadAddress);
    }
    return {AddressEnd::Accepted, std::nullopt};
}

} // namespace conversion
