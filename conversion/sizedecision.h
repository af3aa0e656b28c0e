#pragma once

#include "conversionstate.h"
#include "soundtemplates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Results larger than this need the 32 KB memory extension in slot 1.
inline constexpr std::int64_t kExtensionThreshold = 12090;
// Results larger than this are refused: not even the lowest load address
// could hold them below the highest (28474 bytes).
inline constexpr std::int64_t kLargestResult = kHighestLoadAddress - kLowestLoadAddress;
// The program length field is 16 bits wide.
inline constexpr std::int64_t kLargestProgramLength = 0xFFFF;

// For the PC-1600 target: writes the program length (routine and sound data
// bytes) into the header block's program length field and makes Datengroesse
// the file's length without its two closing zero bytes. A program length
// above FFFFh sets no token and leaves the field alone; the size decision
// refuses such a result anyway.
void patchProgramLength(ConversionState& state);

// For the PokEmul target: makes Datengroesse the length of the whole file,
// routine, sound data and the two closing zero bytes, all of which are
// loaded at the typed address.
void countPokEmulFile(ConversionState& state);

// The number of sound data bytes (period bytes and end mark) of a request
// whose size step has run, under either target.
std::int64_t soundDataBytes(const ConversionState& state);

struct SizeDecision {
    bool accepted = true;
    std::optional<std::string> message;  // none at exactly 12090
};

// The size message for a result of `size` bytes, and whether it is accepted.
SizeDecision decideSize(std::int64_t size, std::string_view language);

} // namespace conversion
