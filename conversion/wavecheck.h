#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

// The largest WAVE file the converter takes, in bytes.
inline constexpr std::uint64_t kMaxWaveFileBytes = 500000;
// The samples start here: the file is taken to have the canonical 44-byte
// header, whatever chunks it really holds.
inline constexpr std::size_t kSampleAreaOffset = 44;

inline bool withinSizeLimit(std::uint64_t fileLength) { return fileLength <= kMaxWaveFileBytes; }

// The four header fields the converter reads, little-endian, at their fixed
// offsets. A byte beyond the end of a short file reads as 0.
struct WaveFormat {
    std::uint16_t formatTag = 0;      // offset 20; 1 is PCM
    std::uint16_t channels = 0;       // offset 22
    std::uint32_t sampleRate = 0;     // offset 24, samples per second
    std::uint16_t bitsPerSample = 0;  // offset 34
};

WaveFormat readWaveFormat(std::string_view fileBytes);

// Little-endian readers; bytes past the end read as 0.
std::uint16_t readLittleEndian16(std::string_view bytes, std::size_t offset);
std::uint32_t readLittleEndian32(std::string_view bytes, std::size_t offset);

// The window title of an accepted file: "A.wav / 544 Bytes / 11.025 kHz".
std::string acceptedFileTitle(std::string_view fileName, std::uint64_t fileLength,
                              std::uint32_t sampleRate);

} // namespace conversion
