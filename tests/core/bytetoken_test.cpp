/*
 * Tests the two-way mapping between a byte and its four-character token ("&H" plus two hex
 * digits). It also covers the helpers that treat a string of such tokens as a byte array:
 * counting, reading by index, patching in place and unpacking to raw bytes.
 */
#include "conversion/bytetoken.h"

#include <gtest/gtest.h>

using namespace conversion;

TEST(ByteToken, HasTwoUpperCaseDigits)
{
    EXPECT_EQ(byteToken(0x00), "&H00");
    EXPECT_EQ(byteToken(0x0B), "&H0B");
    EXPECT_EQ(byteToken(0x2E), "&H2E");
    EXPECT_EQ(byteToken(0xFE), "&HFE");
    EXPECT_EQ(byteToken(0xFF), "&HFF");
}

TEST(ByteToken, EitherCaseOfDigitsGivesTheSameByte)
{
    EXPECT_EQ(tokenValue("&Hfe"), 0xFE);
    EXPECT_EQ(tokenValue("&HFE"), 0xFE);
    EXPECT_EQ(tokenValue("&Hcd"), 0xCD);
    EXPECT_EQ(tokenValue("&H0d"), 0x0D);
    EXPECT_EQ(tokenValue(""), 0);
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(tokenValue(byteToken(static_cast<std::uint8_t>(value))), value);
}

TEST(ByteToken, TokenAtReadsZeroPastTheEnd)
{
    const std::string tokens = "&H04&H03&H05&HFF";
    EXPECT_EQ(tokenCount(tokens), 4u);
    EXPECT_EQ(tokenAt(tokens, 0), 0x04);
    EXPECT_EQ(tokenAt(tokens, 3), 0xFF);
    // An index at or past the token count reads 0 rather than failing.
    EXPECT_EQ(tokenAt(tokens, 4), 0);
    EXPECT_EQ(tokenAt(tokens, 5), 0);
}

TEST(ByteToken, PatchReplacesBytesAndKeepsTheLength)
{
    std::string tokens = "&H00&H11&H22&H33&H44";
    // The patch starts at token index 1 and overwrites as many tokens as it holds, here 1 and 2,
    // so the string never grows.
    patchTokens(tokens, 1, "&HAA&HBB");
    EXPECT_EQ(tokens, "&H00&HAA&HBB&H33&H44");
    patchTokens(tokens, 4, "&HCC");
    EXPECT_EQ(tokens, "&H00&HAA&HBB&H33&HCC");
    // The patch text is copied as given, so lower-case digits stay lower-case.
    patchTokens(tokens, 0, "&Hdd");
    EXPECT_EQ(tokens, "&Hdd&HAA&HBB&H33&HCC");
}

TEST(ByteToken, AppendTokenBytesPadsWithZerosAndKeepsHighBytes)
{
    std::string out = "x";
    // Three tokens are unpacked with a count of 5: bytes above 7Fh come out unchanged and two zero
    // bytes pad the rest.
    appendTokenBytes(out, "&H80&Hff&HFE", 5);
    EXPECT_EQ(out, std::string("x\x80\xFF\xFE\0\0", 6));
}
