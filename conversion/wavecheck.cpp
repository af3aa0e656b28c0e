#include "wavecheck.h"

namespace conversion {

namespace {

// Offsets in the canonical 44-byte header; no chunk is searched for.
constexpr std::size_t kFormatTagOffset = 20;      // 2 bytes, 1 = PCM
constexpr std::size_t kChannelCountOffset = 22;   // 2 bytes
constexpr std::size_t kSampleRateOffset = 24;     // 4 bytes, samples per second
constexpr std::size_t kBitsPerSampleOffset = 34;  // 2 bytes

unsigned byteAt(std::string_view bytes, std::size_t offset)
{
    return offset < bytes.size() ? static_cast<unsigned char>(bytes[offset]) : 0u;
}

} // namespace

std::uint16_t readLittleEndian16(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
}

std::uint32_t readLittleEndian32(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(readLittleEndian16(bytes, offset)) |
           (static_cast<std::uint32_t>(readLittleEndian16(bytes, offset + 2)) << 16);
}

WaveFormat readWaveFormat(std::string_view fileBytes)
{
    WaveFormat format;
    format.formatTag = readLittleEndian16(fileBytes, kFormatTagOffset);
    format.channels = readLittleEndian16(fileBytes, kChannelCountOffset);
    format.sampleRate = readLittleEndian32(fileBytes, kSampleRateOffset);
    format.bitsPerSample = readLittleEndian16(fileBytes, kBitsPerSampleOffset);
    return format;
}

std::string acceptedFileTitle(std::string_view fileName, std::uint64_t fileLength,
                              std::uint32_t sampleRate)
{
    // The rate in kHz with a point before the fraction and no trailing
    // zeros: 11025 is "11.025", 8000 is "8". Whole numbers keep it exact.
    std::string kiloHertz = std::to_string(sampleRate / 1000);
    const std::uint32_t fraction = sampleRate % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        kiloHertz += '.' + digits;
    }
    std::string title(fileName);
    title += " / ";
    title += std::to_string(fileLength);
    title += " Bytes / ";
    title += kiloHertz;
    title += " kHz";
    return title;
}

} // namespace conversion
