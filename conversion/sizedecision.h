#pragma once

#include "conversionstate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Results larger than this need the 32 KB memory extension in slot 1.
inline constexpr std::int64_t kExtensionThreshold = 12090;
// Results larger than this are refused.
inline constexpr std::int64_t kLargestResult = 28478;
// The program length field is 16 bits wide.
inline constexpr std::int64_t kLargestProgramLength = 0xFFFF;

// For the PC-1600 target: writes the program length (routine and sound data
// bytes) into the header block's program length field and makes Datengroesse
// the file's length without its two closing zero bytes. A program length
// above FFFFh sets no token and leaves the field alone; the size decision
// refuses such a result anyway.
void patchProgramLength(ConversionState& state);

struct SizeDecision {
    bool accepted = true;
    std::optional<std::string> message;  // none at exactly 12090 and 28478
};

// The size message for a result of `size` bytes, and whether it is accepted.
SizeDecision decideSize(std::int64_t size, std::string_view language);

} // namespace conversion
