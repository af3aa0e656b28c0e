#include "bytetoken.h"

#include <algorithm>

namespace conversion {

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";

// -1 for a character that is no hexadecimal digit.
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

} // namespace

std::string byteToken(std::uint8_t value)
{
    return {'&', 'H', kUpperDigits[value >> 4], kUpperDigits[value & 0x0F]};
}

std::uint8_t tokenValue(std::string_view token)
{
    if (token.size() < 2 || token[0] != '&' || (token[1] != 'H' && token[1] != 'h'))
        return 0;
    unsigned value = 0;
    for (char c : token.substr(2, 2)) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value);
}

std::uint8_t tokenAt(std::string_view tokens, std::size_t k)
{
    const std::size_t start = k * kTokenLength;
    if (start >= tokens.size())
        return 0;
    return tokenValue(tokens.substr(start, kTokenLength));
}

void patchTokens(std::string& tokens, std::size_t firstByte, std::string_view newTokens)
{
    // Left part, new tokens, then whatever is left of the old string to the
    // right of them; with four-character tokens inside the string the length
    // stays as it was.
    const std::size_t leftLength = std::min(firstByte * kTokenLength, tokens.size());
    const std::size_t coveredEnd = leftLength + newTokens.size();
    if (coveredEnd <= tokens.size()) {
        tokens.replace(leftLength, newTokens.size(), newTokens);
        return;
    }
    tokens.resize(leftLength);
    tokens.append(newTokens);
}

void appendTokenBytes(std::string& out, std::string_view tokens, std::size_t count)
{
    out.reserve(out.size() + count);
    for (std::size_t k = 0; k < count; ++k)
        out.push_back(static_cast<char>(tokenAt(tokens, k)));
}

} // namespace conversion
