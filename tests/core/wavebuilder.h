#pragma once

// Small builders for the core tests: WAVE files with the canonical 44-byte
// header and sample areas made of periods of a chosen length.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testwave {

inline constexpr char kHigh = '\xC0';  // above the mid level 128
inline constexpr char kLow = '\x40';   // below it
inline constexpr char kMid = '\x80';   // the mid level itself

struct Format {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 8;
};

inline void putLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string waveFile(std::string_view samples, Format format = {})
{
    std::string bytes(44, '\0');
    bytes.replace(0, 4, "RIFF");
    putLittleEndian(bytes, 4, static_cast<std::uint32_t>(36 + samples.size()), 4);
    bytes.replace(8, 8, "WAVEfmt ");
    putLittleEndian(bytes, 16, 16, 4);
    putLittleEndian(bytes, 20, format.formatTag, 2);
    putLittleEndian(bytes, 22, format.channels, 2);
    putLittleEndian(bytes, 24, format.sampleRate, 4);
    const std::uint32_t blockAlign = format.channels * format.bitsPerSample / 8u;
    putLittleEndian(bytes, 28, format.sampleRate * blockAlign, 4);
    putLittleEndian(bytes, 32, blockAlign, 2);
    putLittleEndian(bytes, 34, format.bitsPerSample, 2);
    bytes.replace(36, 4, "data");
    putLittleEndian(bytes, 40, static_cast<std::uint32_t>(samples.size()), 4);
    bytes.append(samples);
    return bytes;
}

// Samples whose falling crossings end periods of the given lengths (each at
// least 2), followed by the two samples that the conversion never examines.
inline std::string periods(const std::vector<std::size_t>& lengths)
{
    std::string samples;
    for (std::size_t length : lengths) {
        samples.append(length - 1, kHigh);
        samples.push_back(kLow);
    }
    samples.append(2, kMid);
    return samples;
}

inline std::string repeatedPeriods(std::size_t count, std::size_t length)
{
    return periods(std::vector<std::size_t>(count, length));
}

// Bytes written as a string, from a list of byte values.
inline std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

inline std::string repeat(std::string_view text, std::size_t count)
{
    std::string result;
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace testwave
