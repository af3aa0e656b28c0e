#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// A text that exists in German and in English.
struct Bilingual {
    std::string_view ger;
    std::string_view eng;
};

// The text for the language code "ger" or "eng"; none for any other code.
std::optional<std::string> choose(const Bilingual& text, std::string_view language);

// The line end that message texts join their lines with.
inline constexpr std::string_view kLineEnd = "\n";

namespace texts {

inline constexpr Bilingual kFormatHint{
    "Benutze das Sampleformat 6000 Hz - 11025 Hz / 8 bit Encodierung / PCM / Mono",
    "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono"};
inline constexpr Bilingual kConverterTitle{
    "Wavefile nach PC1600 Sound Konvertierung",
    "Wave to PC1600 sound converter"};

inline constexpr Bilingual kFileTooLarge{
    ".Wav Datei zu gross !", ".wav file size too large !"};
inline constexpr Bilingual kNoPcm{
    "Falsches .Wav Format - Kein PCM !", "Wrong .wav format - No PCM !"};
inline constexpr Bilingual kNoMono{
    "Falsches .Wav Format - Kein Mono !", "Wrong .wav format - No mono !"};
inline constexpr Bilingual kWrongRate{
    "Falsches .Wav Format - Benutze 6000 - 11025 Samples pro Sekunde !",
    "Wrong .wav format  - need 6000 - 11025 samples pro second !"};
inline constexpr Bilingual kNot8Bit{
    "Falsches .Wav Format - Keine 8 Bit Encodierung!",
    "Wrong .wav format - no 8 bit encoding!"};

inline constexpr Bilingual kAddressCaption{
    "Lade-/Startaddresse Audiofile (Hexadezimal):",
    "Loading-/starting address audiofile (Hexadecimal):"};
inline constexpr Bilingual kRangeHintWith{
    "Mit 32KB Erweiterung > =80C5", "With 32KB extension > =80C5"};
inline constexpr Bilingual kRangeHintWithout{
    "Ohne 32KB Erweiterung > =C0C5", "Without 32KB extension >= C0C5"};

inline constexpr Bilingual kAddressLength{
    "Lade-/Startadresse >&80C5 <&EFFF", "Loading-/starting adress >&80C5 <&EFFF"};
inline constexpr Bilingual kAddressRange{
    "Lade-/Startadresse >&80C5 <&EFFF", "Loading-/starting address >&80C5 <&EFFF"};
inline constexpr Bilingual kAddressTooHigh{
    "Lade-/Startadresse zu Hoch !", "Loading-/starting address too high"};

inline constexpr Bilingual kSaved{
    "PC-1600 Soundfile erfogreich erstellt !", "PC-1600 soundfile successfully created !"};

} // namespace texts

// The range hints of the address prompt: both lines joined by "\r\n".
std::optional<std::string> rangeHints(std::string_view language);
// The message for a dropped file that cannot be opened or read, naming it.
std::optional<std::string> unreadableFileMessage(std::string_view fileName, std::string_view language);
// The message of a cancelled save dialog, two lines.
std::optional<std::string> saveCancelledMessage(std::string_view language);

} // namespace conversion
