#pragma once

#include "conversionstate.h"
#include "soundtemplates.h"  // kLowestLoadAddress, kHighestLoadAddress

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Return and Enter confirm the address; every other key only types.
inline bool isConfirmKey(std::string_view key) { return key == "\r" || key == "\x03"; }

// The number that the text's leading hexadecimal digits spell; 0 when the
// first character is no such digit. "80G5" is 80h.
std::int64_t leadingHexValue(std::string_view text);

enum class AddressEnd {
    NotConfirmed,     // a key other than Return or Enter
    RefusedOnLength,  // not exactly four characters; empty the field, then the message
    RefusedOnRange,   // below 80C5h or above EFFFh; the message, then empty the field
    RefusedOnEnd,     // the address plus Datengroesse above EFFFh; as the range
    Accepted,         // the header is patched; the save follows
};

struct AddressOutcome {
    AddressEnd end = AddressEnd::NotConfirmed;
    std::optional<std::string> message;
};

// The address entry for one key in the address field holding `fieldText`.
// An accepted address sets LowByteDatenAnfang and HighByteDatenAnfang,
// relocates the playback routine of the request's header block to the
// address and, for a request of the PC-1600 target, writes the address into
// the load and start address fields.
AddressOutcome enterAddress(ConversionState& state, std::string_view key,
                            std::string_view fieldText, std::string_view language);

} // namespace conversion
