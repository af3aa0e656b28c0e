/*
 * Measures contrast by relative luminance. A text colour that falls short is mixed toward black or
 * white in steps of a hundredth until it reads.
 */
#include "color.h"

#include <cmath>

namespace fw {

namespace {

double linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    // Undoes the sRGB gamma: small values are linear, and the rest follow a 2.4 power curve.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Color color)
{
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

std::uint8_t mixed(std::uint8_t from, std::uint8_t to, double share)
{
    // From 200 to 0 at share 0.25 this gives lround(200 - 50) = 150.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

} // namespace

double contrastRatio(Color first, Color second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // The 0.05 keeps black from dividing by zero: white against black gives 1.05 / 0.05 = 21.
    return (std::fmax(a, b) + 0.05) / (std::fmin(a, b) + 0.05);
}

Color readableOn(Color text, Color background, double minimumContrast)
{
    if (contrastRatio(text, background) >= minimumContrast)
        return text;
    // Mixing with black or white keeps the hue; whichever of the two stands
    // out more from the background is the way to go.
    const Color target = contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
    constexpr int kSteps = 100;
    for (int step = 1; step < kSteps; ++step) {
        const double share = static_cast<double>(step) / kSteps;
        const Color candidate{mixed(text.red, target.red, share), mixed(text.green, target.green, share),
                              mixed(text.blue, target.blue, share)};
        if (contrastRatio(candidate, background) >= minimumContrast)
            return candidate;
    }
    // After step 99 the target itself is returned, even where it still falls short.
    return target;
}

} // namespace fw
