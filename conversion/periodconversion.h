#pragma once

#include "conversionstate.h"

#include <string>
#include <string_view>

namespace conversion {

// Turns the samples into period bytes: each byte is the length in samples of
// one wave period, measured between falling crossings of the mid level 128.
// Samples 1 to L-2 are examined. A period of 254 samples or more is split into
// pieces of 254 ("&Hfe") and a remainder; a period of a multiple of 254
// samples is written one sample shorter, so that it ends on a remainder
// from 1 to 253 (254 gives FD, 508 gives FE FD).
//
// Cuts state.strZeile (the whole file) to its sample area, and renews
// state.BinZeile (one token a byte, "&HFF" last) and state.Datengroesse (the
// number of tokens). When `listing` is given, the DEFB listing is written into
// it in one piece: the head line ("DATA:" or "DATEN:" by `language`), lines
// of 16 decimal values, and a closing line ending with 255, every line ended
// by a carriage return.
void convertSamples(ConversionState& state, std::string_view language, std::string* listing);

// The same on a bare sample area, for callers that hold no state.
struct SoundData {
    std::string tokens;          // BinZeile
    std::int64_t byteCount = 0;  // Datengroesse
};
SoundData convertSampleArea(std::string_view samples, std::string_view language, std::string* listing);

} // namespace conversion
