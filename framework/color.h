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

// A control's black text is shown in the desktop's own text colour, so that
// it reads in a dark palette as well as in a light one.
inline constexpr Color kBlack{0x00, 0x00, 0x00};
inline constexpr Color kRed{0xFF, 0x00, 0x00};
inline constexpr Color kWhite{0xFF, 0xFF, 0xFF};

// The least contrast between a text and what lies behind it that still
// reads well (the common accessibility measure for normal text).
inline constexpr double kReadableContrast = 4.5;

// The contrast of two colours by their relative luminance: from 1 (the same)
// to 21 (black on white).
double contrastRatio(Color first, Color second);

// `text` itself where it reads on `background`; else the same hue made just
// as much darker (on a light background) or lighter (on a dark one) as it
// takes to read.
Color readableOn(Color text, Color background, double minimumContrast = kReadableContrast);

} // namespace fw
