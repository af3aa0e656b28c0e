#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

// A byte token is "&H" and two hexadecimal digits of either case, standing
// for one byte. Byte k of a token string is characters 4k to 4k+3.
inline constexpr std::size_t kTokenLength = 4;

// "&H" and the value's two upper-case digits: 11 gives "&H0B".
std::string byteToken(std::uint8_t value);

// The byte a token stands for, whatever the case of its digits. Reads the
// leading hexadecimal digits after "&H"; an empty token is 0.
std::uint8_t tokenValue(std::string_view token);

// Byte k of a token string; a position past the end reads as 0.
std::uint8_t tokenAt(std::string_view tokens, std::size_t k);

// Number of whole tokens in a token string.
inline std::size_t tokenCount(std::string_view tokens) { return tokens.size() / kTokenLength; }

// Replaces the bytes from `firstByte` on with `newTokens` (a token string);
// the string keeps its length.
void patchTokens(std::string& tokens, std::size_t firstByte, std::string_view newTokens);

// Appends bytes 0 to count-1 of a token string to `out`, one char a byte;
// positions past the end give 0.
void appendTokenBytes(std::string& out, std::string_view tokens, std::size_t count);

} // namespace conversion
