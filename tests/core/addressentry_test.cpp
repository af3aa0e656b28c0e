/*
 * Tests the address entry of a drop's result: leadingHexValue reads the leading hex digits, and
 * enterAddress takes a key, the typed text and a language. Keys other than return or "\x03" only
 * clear AdresseAudioFile, while a confirmed text is checked in turn for length, range and end
 * against Datengroesse, each refusal bringing a message. An accepted address is stored as typed
 * after "&H", split into low and high byte strings and written into the header's load fields. For
 * a PC1600 request it relocates the routine at header offset 16; for PokEmul it relocates the
 * routine in HeaderPokeMul from its template.
 */
#include "conversion/addressentry.h"

#include "conversion/bytetoken.h"
#include "conversion/soundtemplates.h"

#include <gtest/gtest.h>

using namespace conversion;

namespace {

constexpr std::string_view kReturn = "\r";
// Confirms like return, as EnterActsAsReturn shows.
constexpr std::string_view kEnter = "\x03";

class AddressEntry : public ::testing::Test {
protected:
    AddressEntry()
    {
        // Each header byte is a four-character "&Hxx" token, so 131 bytes match the 524 characters
        // checked below, and byte k starts at character 4k.
        state.HeaderLaenge = 131;
        state.HeaderPC1600 = kTemplatePC1600;
        state.HeaderPokeMul = kTemplatePokEmul;
        // A small result, so most addresses pass the end test, but EFFF plus 135 runs past it and
        // is refused on end.
        state.Datengroesse = 135;
        state.requestTarget = Target::PC1600;
    }

    AddressOutcome confirm(std::string_view text, std::string_view language = "eng")
    {
        return enterAddress(state, kReturn, text, language);
    }

    int headerByte(std::size_t k) const { return tokenAt(state.HeaderPC1600, k); }

    ConversionState state;
};

} // namespace

TEST(LeadingHexValue, ReadsDigitsUpToTheFirstOtherCharacter)
{
    EXPECT_EQ(leadingHexValue("80C5"), 0x80C5);
    EXPECT_EQ(leadingHexValue("c0c5"), 0xC0C5);
    EXPECT_EQ(leadingHexValue("80G5"), 0x80);
    EXPECT_EQ(leadingHexValue("G0C5"), 0);
    EXPECT_EQ(leadingHexValue(""), 0);
    EXPECT_EQ(leadingHexValue("80C5 "), 0x80C5);
    // Even forty digits must read above the highest load address, so an over-long run of digits
    // can never come out as a small in-range value.
    EXPECT_GT(leadingHexValue(std::string(40, 'F')), kHighestLoadAddress);
}

TEST_F(AddressEntry, OtherKeysOnlyClearTheScratch)
{
    state.AdresseAudioFile = "&H1234";
    // The empty key counts as any other key: no message, scratch cleared, header untouched.
    for (std::string_view key : {"8", "a", "\n", "\t", ""}) {
        const AddressOutcome outcome = enterAddress(state, key, "80C5", "eng");
        EXPECT_EQ(outcome.end, AddressEnd::NotConfirmed);
        EXPECT_EQ(outcome.message, std::nullopt);
        EXPECT_EQ(state.AdresseAudioFile, "");
    }
    EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);
}

TEST_F(AddressEntry, EnterActsAsReturn)
{
    EXPECT_EQ(enterAddress(state, kEnter, "80C5", "eng").end, AddressEnd::Accepted);
    EXPECT_EQ(state.AdresseAudioFile, "&H80C5");
}

TEST_F(AddressEntry, Refusals)
{
    struct Case {
        std::string_view text;
        AddressEnd end;
    };
    // Length comes first, so "80C5 " fails on its fifth character before its value is read. The
    // range runs from 80C5 to EFFF, which "80C4" and "F000" just miss; "80G5" reads as 80h and
    // "zzzz" as 0.
    const Case cases[] = {
        {"", AddressEnd::RefusedOnLength},
        {"80C", AddressEnd::RefusedOnLength},
        {"80C50", AddressEnd::RefusedOnLength},
        {"80C5 ", AddressEnd::RefusedOnLength},
        {"80C4", AddressEnd::RefusedOnRange},
        {"F000", AddressEnd::RefusedOnRange},
        {"80G5", AddressEnd::RefusedOnRange},
        {"0000", AddressEnd::RefusedOnRange},
        {"zzzz", AddressEnd::RefusedOnRange},
        {"EFFF", AddressEnd::RefusedOnEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AddressOutcome outcome = confirm(c.text);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_TRUE(outcome.message.has_value());
        EXPECT_EQ(state.AdresseAudioFile, "");
        EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);
        EXPECT_EQ(state.LowByteDatenAnfang, "");
    }
}

TEST_F(AddressEntry, CharactersAreCountedNotBytes)
{
    // "80€" is five bytes but three characters; "80ää" is six bytes but four characters, so it
    // reaches the range test and reads as 80h.
    EXPECT_EQ(confirm("80\xE2\x82\xAC").end, AddressEnd::RefusedOnLength);    // 80€: three
    EXPECT_EQ(confirm("80\xC3\xA4\xC3\xA4").end, AddressEnd::RefusedOnRange);  // 80ää: four
}

TEST_F(AddressEntry, MessagesInBothLanguages)
{
    EXPECT_EQ(confirm("80C", "eng").message, "Loading-/starting adress >&80C5 <&EFFF");
    EXPECT_EQ(confirm("80C", "ger").message, "Lade-/Startadresse >&80C5 <&EFFF");
    EXPECT_EQ(confirm("80C4", "eng").message, "Loading-/starting address >&80C5 <&EFFF");
    EXPECT_EQ(confirm("80C4", "ger").message, "Lade-/Startadresse >&80C5 <&EFFF");
    EXPECT_EQ(confirm("EFFF", "eng").message, "Loading-/starting address too high");
    EXPECT_EQ(confirm("EFFF", "ger").message, "Lade-/Startadresse zu Hoch !");
    EXPECT_EQ(confirm("80C5", "eng").message, std::nullopt);
}

TEST_F(AddressEntry, EndTestAgainstTheResultSize)
{
    struct Case {
        std::int64_t size;
        std::string_view text;
        AddressEnd end;
    };
    // The address plus the size may reach EFFFh but not pass it: C11Fh is 49439, plus 12000 gives
    // 61439, EFFFh, while C120h gives 61440; likewise 80C5h (32965) plus 28474 is 61439.
    const Case cases[] = {
        {12000, "C11F", AddressEnd::Accepted},
        {12000, "C120", AddressEnd::RefusedOnEnd},
        {28474, "80C5", AddressEnd::Accepted},
        {28475, "80C5", AddressEnd::RefusedOnEnd},
        {28478, "80C5", AddressEnd::RefusedOnEnd},
        {65552, "80C5", AddressEnd::RefusedOnEnd},  // a refused result keeps its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::string(c.text));
        state.Datengroesse = c.size;
        EXPECT_EQ(confirm(c.text).end, c.end);
    }
}

TEST_F(AddressEntry, AcceptedAddressGoesIntoBothHeaderFields)
{
    const AddressOutcome outcome = confirm("c0c5");
    EXPECT_EQ(outcome.end, AddressEnd::Accepted);
    // The typed case stays in AdresseAudioFile, but the byte strings are upper case.
    EXPECT_EQ(state.AdresseAudioFile, "&Hc0c5");
    EXPECT_EQ(state.LowByteDatenAnfang, "&HC5");
    EXPECT_EQ(state.HighByteDatenAnfang, "&HC0");
    // Bytes 8-9 and 11-12 take the address low byte first.
    EXPECT_EQ(headerByte(8), 0xC5);
    EXPECT_EQ(headerByte(9), 0xC0);
    EXPECT_EQ(headerByte(11), 0xC5);
    EXPECT_EQ(headerByte(12), 0xC0);
    EXPECT_EQ(state.HeaderPC1600.size(), 524u);
}

TEST_F(AddressEntry, AtTheAssembledAddressOnlyTheTemplateRemains)
{
    EXPECT_EQ(confirm("80C5").end, AddressEnd::Accepted);
    std::string expected(kTemplatePC1600);
    // At 80C5 the routine needs no change, so only the two load fields, bytes 8-9 at character 32
    // and bytes 11-12 at character 44, differ from the template.
    expected.replace(32, 8, "&HC5&H80");
    expected.replace(44, 8, "&HC5&H80");
    EXPECT_EQ(state.HeaderPC1600, expected);
}

TEST_F(AddressEntry, RoutineIsRelocatedToTheAddress)
{
    EXPECT_EQ(confirm("C0C5").end, AddressEnd::Accepted);
    const std::vector<int> start = {0xCD, 0x0F, 0xC1, 0xF3, 0x21, 0x38, 0xC1};
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_EQ(headerByte(16 + i), start[i]) << i;
    // The operand at offset 83 is 811Eh in the template; moved by 4000h it becomes C11Eh.
    EXPECT_EQ(headerByte(16 + 83), 0x1E);
    EXPECT_EQ(headerByte(16 + 84), 0xC1);

    // A000 is 1F3Bh above the assembled address.
    EXPECT_EQ(confirm("A000").end, AddressEnd::Accepted);
    EXPECT_EQ(headerByte(8), 0x00);
    EXPECT_EQ(headerByte(9), 0xA0);
    EXPECT_EQ(headerByte(11), 0x00);
    EXPECT_EQ(headerByte(12), 0xA0);
    // A000 lies 1F3Bh above 80C5, so the operand at offset 1, 810Fh in the template, becomes
    // A04Ah. Operands below the routine's own addresses are not shifted.
    const std::pair<std::size_t, int> operands[] = {
        {1, 0xA04A}, {5, 0xA073}, {11, 0xA02E}, {19, 0xA030},
        {38, 0xA030}, {44, 0xA007}, {51, 0xA049}, {83, 0xA059},
        {75, 0x0112}, {78, 0x0109}, {86, 0x00EB},  // ROM entries stay
    };
    for (const auto& [offset, address] : operands)
        EXPECT_EQ(headerByte(16 + offset) | (headerByte(16 + offset + 1) << 8), address) << offset;
}

TEST_F(AddressEntry, PokEmulRequestRelocatesItsRoutineAndHasNoHeader)
{
    state.requestTarget = Target::PokEmul;
    state.HeaderLaenge = 115;
    state.Datengroesse = 121;
    EXPECT_EQ(confirm("C0C5").end, AddressEnd::Accepted);
    EXPECT_EQ(state.LowByteDatenAnfang, "&HC5");
    EXPECT_EQ(state.HighByteDatenAnfang, "&HC0");
    // A PokEmul request leaves the PC1600 header as its template.
    EXPECT_EQ(state.HeaderPC1600, kTemplatePC1600);
    std::string relocated(kTemplatePokEmul);
    // The PokEmul routine starts at offset 0 of its template, not at 16.
    relocateRoutine(relocated, 0, 0xC0C5);
    EXPECT_EQ(state.HeaderPokeMul, relocated);
    EXPECT_EQ(tokenAt(state.HeaderPokeMul, 2), 0xC1);  // CD 0F C1: the title output at C10Fh
    EXPECT_EQ(tokenAt(state.HeaderPokeMul, 6), 0xC1);  // 21 38 C1: the data at C138h

    // Another address for the same drop starts again from the template.
    EXPECT_EQ(confirm("80C5").end, AddressEnd::Accepted);
    // Relocation starts from the template each time, so going back to 80C5 gives the template
    // unchanged instead of shifting the C0C5 text again.
    EXPECT_EQ(state.HeaderPokeMul, kTemplatePokEmul);
}
