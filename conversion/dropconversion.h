#pragma once

#include "conversionstate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Start of every drop: empties strZeile and BinStringPC1600.
void startDrop(ConversionState& state);

// The dropped file after the size limit has passed.
struct DroppedFile {
    std::string bytes;            // the whole file; empty when the drag held no file
    std::uint64_t length = 0;     // the bytes read, as the window title shows them
    std::string name;             // extension included, UTF-8
};

enum class DropEnd {
    RefusedOnFormatTag,
    RefusedOnChannelCount,
    RefusedOnSampleRate,
    RefusedOnBitsPerSample,
    RefusedOnResultSize,
    Accepted,
};

// What a drop decided, for the window to carry out in this order: the window
// title, then (when converted) the listing and the black prompt colours, then
// the message, then the refusal's effects or the address prompt.
struct DropOutcome {
    DropEnd end = DropEnd::RefusedOnFormatTag;
    std::optional<std::string> windowTitle;  // once the sample rate is accepted
    bool converted = false;                  // conversion and size decision ran
    std::string listing;                     // the DEFB listing, when asked for
    std::optional<std::string> message;      // the refusal or size message, if any
};

// Header blocks, WAVE checks, title and patches, the period bytes, the
// program length and the size decision of one drop, for `target`.
DropOutcome convertDrop(ConversionState& state, DroppedFile file, Target target,
                        bool listingOption, std::string_view language);

} // namespace conversion
