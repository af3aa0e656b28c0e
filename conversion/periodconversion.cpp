#include "periodconversion.h"

#include "bytetoken.h"
#include "texts.h"
#include "wavecheck.h"

#include <array>
#include <cstring>

namespace conversion {

namespace {

constexpr unsigned kMidLevel = 128;
constexpr std::size_t kPiece = 254;          // a long period is split into these
constexpr std::size_t kLongestPlainPeriod = 253;
constexpr std::uint8_t kEndMark = 255;
constexpr std::size_t kValuesPerLine = 16;

constexpr Bilingual kHeadLine{"DATEN:", "DATA:"};
constexpr std::string_view kLineStart = "\tDEFB ";
constexpr char kListingLineEnd = '\r';
// A piece keeps its own lower-case token; every other value is written
// from its number, in upper case.
constexpr std::string_view kPieceToken = "&Hfe";

// Both tables are made at compile time so that the loop over up to half a
// million samples only copies bytes.
constexpr std::array<std::array<char, 4>, 256> makeTokenTable()
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 4>, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value)
        table[value] = {'&', 'H', digits[value >> 4], digits[value & 0x0F]};
    return table;
}

struct DecimalText {
    std::array<char, 4> digits;  // padded, so it can be copied as one word
    std::size_t length;
};

constexpr std::array<DecimalText, 256> makeDecimalTable()
{
    std::array<DecimalText, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        DecimalText& text = table[value];
        if (value >= 100) {
            text.digits = {char('0' + value / 100), char('0' + value / 10 % 10), char('0' + value % 10), 0};
            text.length = 3;
        } else if (value >= 10) {
            text.digits = {char('0' + value / 10), char('0' + value % 10), 0, 0};
            text.length = 2;
        } else {
            text.digits = {char('0' + value), 0, 0, 0};
            text.length = 1;
        }
    }
    return table;
}

constexpr auto kTokens = makeTokenTable();
constexpr auto kDecimals = makeDecimalTable();

// Writes the tokens and, with kListing, the listing in one pass into buffers
// sized beforehand for the worst case, then trims them. Appending line by line
// to a growing text costs far more for the longest files.
template <bool kListing>
class SoundDataWriter {
public:
    SoundDataWriter(std::string& tokens, std::string* listing, std::string_view headLine,
                    std::size_t maxValues)
        : tokens_(tokens), listing_(listing)
    {
        tokens_.resize(maxValues * kTokenLength);
        tokenOut_ = tokens_.data();
        if constexpr (kListing) {
            const std::size_t maxLines = maxValues / kValuesPerLine + 1;
            // Each value takes at most three digits and its separator.
            listing_->resize(headLine.size() + 1 + maxLines * kLineStart.size() + maxValues * 4);
            lineOut_ = listing_->data();
            write(headLine);
            *lineOut_++ = kListingLineEnd;
            write(kLineStart);
        }
    }

    void placePeriod(std::size_t samples)
    {
        // The routine plays a piece high in both halves and a 0 as 256 and
        // 256, so a whole number of pieces would end on a piece (no low half)
        // or, for one piece, on 0 (twice its length). One sample less ends
        // on a plain value that plays within a sample of the period.
        if (samples >= kPiece && samples % kPiece == 0)
            --samples;
        if (samples > kLongestPlainPeriod) {
            placePiece();
            samples -= kPiece;
            while (samples > kPiece) {
                placePiece();
                samples -= kPiece;
            }
        }
        place(static_cast<std::uint8_t>(samples), kTokens[samples].data());
    }

    void finish()
    {
        std::memcpy(tokenOut_, kTokens[kEndMark].data(), kTokenLength);
        tokenOut_ += kTokenLength;
        tokens_.resize(static_cast<std::size_t>(tokenOut_ - tokens_.data()));
        if constexpr (kListing) {
            write(std::string_view(kDecimals[kEndMark].digits.data(), kDecimals[kEndMark].length));
            *lineOut_++ = kListingLineEnd;
            listing_->resize(static_cast<std::size_t>(lineOut_ - listing_->data()));
        }
    }

private:
    void placePiece() { place(static_cast<std::uint8_t>(kPiece), kPieceToken.data()); }

    void place(std::uint8_t value, const char* token)
    {
        std::memcpy(tokenOut_, token, kTokenLength);
        tokenOut_ += kTokenLength;
        if constexpr (kListing) {
            const DecimalText& text = kDecimals[value];
            std::memcpy(lineOut_, text.digits.data(), text.digits.size());
            lineOut_ += text.length;
            if (linePlace_ < kValuesPerLine) {
                *lineOut_++ = ',';
                ++linePlace_;
            } else {
                *lineOut_++ = kListingLineEnd;
                write(kLineStart);
                linePlace_ = 1;
            }
        }
    }

    void write(std::string_view text)
    {
        std::memcpy(lineOut_, text.data(), text.size());
        lineOut_ += text.size();
    }

    std::string& tokens_;
    std::string* listing_;
    char* tokenOut_ = nullptr;
    char* lineOut_ = nullptr;
    std::size_t linePlace_ = 1;
};

template <bool kListing>
void convertPeriods(std::string_view samples, std::string_view headLine, std::string& tokens,
                    std::string* listing)
{
    // The last two samples are never examined.
    const std::size_t examined = samples.size() >= 3 ? samples.size() - 2 : 0;
    // A period spans at least two samples and gives at most one value for
    // each two, so this many values (with the end mark) always fit.
    const std::size_t maxValues = examined / 2 + 1;
    SoundDataWriter<kListing> writer(tokens, listing, headLine, maxValues);

    // A period is armed by its first sample above the mid level and ends at
    // the first sample below it after that; the mid level itself neither
    // arms nor ends one. Scanning for each of the two events in turn looks
    // at every sample once.
    const auto* sample = reinterpret_cast<const unsigned char*>(samples.data());
    std::size_t periodStart = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < examined && sample[i] <= kMidLevel)
            ++i;
        if (i == examined)
            break;
        ++i;
        while (i < examined && sample[i] >= kMidLevel)
            ++i;
        if (i == examined)
            break;
        ++i;
        writer.placePeriod(i - periodStart);
        periodStart = i;
    }
    writer.finish();
}

SoundData convertInto(std::string_view samples, std::string_view language, std::string* listing,
                      std::string tokens)
{
    if (listing) {
        const std::string headLine = choose(kHeadLine, language).value_or("");
        convertPeriods<true>(samples, headLine, tokens, listing);
    } else {
        convertPeriods<false>(samples, {}, tokens, nullptr);
    }
    SoundData data;
    data.byteCount = static_cast<std::int64_t>(tokens.size() / kTokenLength);
    data.tokens = std::move(tokens);
    return data;
}

} // namespace

void convertSamples(ConversionState& state, std::string_view language, std::string* listing)
{
    if (state.strZeile.size() > kSampleAreaOffset)
        state.strZeile.erase(0, kSampleAreaOffset);
    else
        state.strZeile.clear();
    // Reuse the old token buffer: a repeated drop then needs no new memory.
    SoundData data = convertInto(state.strZeile, language, listing, std::move(state.BinZeile));
    state.BinZeile = std::move(data.tokens);
    state.Datengroesse = data.byteCount;
}

SoundData convertSampleArea(std::string_view samples, std::string_view language, std::string* listing)
{
    return convertInto(samples, language, listing, {});
}

} // namespace conversion
