/*
 * Picks a text by language code and builds the messages made of several such texts. Each builder
 * chooses all of its parts first and returns no text when any part has none, so an unknown code
 * gives no message rather than a partial one.
 */
#include "texts.h"

namespace conversion {

// Each language code is compared on its own: a code that is neither gets no
// text rather than a guess.
std::optional<std::string> choose(const Bilingual& text, std::string_view language)
{
    if (language == "eng")
        return std::string(text.eng);
    if (language == "ger")
        return std::string(text.ger);
    return std::nullopt;
}

std::optional<std::string> rangeHints(std::string_view language)
{
    auto withExtension = choose(texts::kRangeHintWith, language);
    auto withoutExtension = choose(texts::kRangeHintWithout, language);
    if (!withExtension || !withoutExtension)
        return std::nullopt;
    // The two hints are joined with a carriage return and a line feed, while saveCancelledMessage
    // joins its lines with kLineEnd.
    return *withExtension + "\r\n" + *withoutExtension;
}

std::optional<std::string> unreadableFileMessage(std::string_view fileName, std::string_view language)
{
    constexpr Bilingual kBeforeName{"Die Datei \"", "The file \""};
    constexpr Bilingual kAfterName{"\" kann nicht gelesen werden.", "\" cannot be read."};
    auto before = choose(kBeforeName, language);
    auto after = choose(kAfterName, language);
    if (!before || !after)
        return std::nullopt;
    // For "eng" and "A.wav" this gives: The file "A.wav" cannot be read. The name goes in as
    // given.
    return *before + std::string(fileName) + *after;
}

std::optional<std::string> saveCancelledMessage(std::string_view language)
{
    constexpr Bilingual kFirstLine{"Ups! Da ist ein Fehler passiert.",
                                   "Oops! There's been a mistake."};
    constexpr Bilingual kSecondLine{"PC-1600 Soundfile nicht erstellt!",
                                    "PC-1600 soundfile not created!"};
    auto first = choose(kFirstLine, language);
    auto second = choose(kSecondLine, language);
    if (!first || !second)
        return std::nullopt;
    return *first + std::string(kLineEnd) + *second;
}

} // namespace conversion
