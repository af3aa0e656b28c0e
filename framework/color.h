#pragma once

#include <cstdint>

namespace fw {

// A text colour, 8 bits a channel.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0x00, 0x00, 0x00};
inline constexpr Color kRed{0xFF, 0x00, 0x00};
inline constexpr Color kWhite{0xFF, 0xFF, 0xFF};

} // namespace fw
