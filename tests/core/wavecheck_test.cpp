/*
 * Checks the tests run on a dropped WAVE file: the size limit, little-endian reads that treat
 * bytes past the end as zero, the four format fields read from their fixed header offsets, and the
 * title line shown for an accepted file.
 */
#include "conversion/wavecheck.h"

#include "wavebuilder.h"

#include <gtest/gtest.h>

using namespace conversion;

TEST(WaveCheck, SizeLimitTakesExactly500000Bytes)
{
    EXPECT_TRUE(withinSizeLimit(0));
    EXPECT_TRUE(withinSizeLimit(500000));
    EXPECT_FALSE(withinSizeLimit(500001));
    // The limit takes a 64-bit size, so a length beyond 32 bits is compared without being cut
    // short.
    EXPECT_FALSE(withinSizeLimit(std::uint64_t{1} << 40));
}

TEST(WaveCheck, ReadsLittleEndianAndZeroPastTheEnd)
{
    const std::string bytes = testwave::bytesOf({0x11, 0x22, 0x33, 0x44, 0x55});
    EXPECT_EQ(readLittleEndian16(bytes, 0), 0x2211);
    EXPECT_EQ(readLittleEndian32(bytes, 1), 0x55443322u);
    EXPECT_EQ(readLittleEndian16(bytes, 4), 0x0055);
    EXPECT_EQ(readLittleEndian32(bytes, 3), 0x00005544u);
    // A read that lies wholly past the end gives 0 rather than failing.
    EXPECT_EQ(readLittleEndian32(bytes, 100), 0u);
}

TEST(WaveCheck, ReadsTheFourFieldsAtTheirOffsets)
{
    const WaveFormat format = readWaveFormat(
        testwave::waveFile("", {.formatTag = 3, .channels = 2, .sampleRate = 11025, .bitsPerSample = 16}));
    EXPECT_EQ(format.formatTag, 3);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, 11025u);
    EXPECT_EQ(format.bitsPerSample, 16);
}

TEST(WaveCheck, ShortFileReadsAsZeros)
{
    const WaveFormat empty = readWaveFormat("");
    EXPECT_EQ(empty.formatTag, 0);
    EXPECT_EQ(empty.sampleRate, 0u);

    // Cut inside the sample rate: its missing bytes are 0, the bits too.
    const std::string cut = testwave::waveFile("").substr(0, 26);
    // The sample rate sits at offsets 24 to 27. Cutting at 26 keeps only its low two bytes, which
    // hold all of 8000, and drops the bit depth at offset 34 entirely.
    const WaveFormat format = readWaveFormat(cut);
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.sampleRate, 8000u & 0xFFFF);
    EXPECT_EQ(format.bitsPerSample, 0);
}

TEST(WaveCheck, AcceptedFileTitle)
{
    // The rate is shown in kHz: 11025 shows as 11.025, while 8000 and 6000 show without decimals.
    EXPECT_EQ(acceptedFileTitle("A.wav", 544, 11025), "A.wav / 544 Bytes / 11.025 kHz");
    EXPECT_EQ(acceptedFileTitle("A.wav", 544, 8000), "A.wav / 544 Bytes / 8 kHz");
    EXPECT_EQ(acceptedFileTitle("A.wav", 500000, 6000), "A.wav / 500000 Bytes / 6 kHz");
    EXPECT_EQ(acceptedFileTitle("recording-of-a-short-tone.wav", 48, 8000),
              "recording-of-a-short-tone.wav / 48 Bytes / 8 kHz");
}
