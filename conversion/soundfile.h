#pragma once

#include "conversionstate.h"

#include <string>
#include <string_view>

namespace conversion {

// The save dialog's prompt for the request's target.
std::string_view savePrompt(Target target);
inline constexpr std::string_view kSaveDialogTitle = "Title Property";
inline constexpr std::string_view kSuggestedFileName = "SOUND";

// Turns the request's header block and sound data into the file's bytes:
// the header block, then N + 2 data tokens, so that the file ends FF 00 00.
// Renews state.BinStringPC1600 with them and returns it.
const std::string& assembleSoundFile(ConversionState& state);

} // namespace conversion
