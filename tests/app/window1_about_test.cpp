/*
 * Chooses Info > About in each build language the way a user does, takes the one recorded message
 * box, and splits it into lines. It then checks the line count, some lines of each text, the blank
 * lines, and the lines both languages share.
 */
#include "appfixture.h"

#include <algorithm>

namespace apptest {
namespace {

using AboutTest = AppTest;

// Splits on '\n' only and starts with one empty entry, so n line ends give n + 1 lines, a trailing
// empty one included.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST_F(AboutTest, ShowsOneBoxOfTenLinesInTheBuildsLanguage)
{
    std::vector<std::string> english;
    std::vector<std::string> german;
    for (const char* language : {"eng", "ger"}) {
        start(language);
        // The recorder outlives each ShutDown, so it is cleared to count only this language's
        // boxes.
        dialogs.messages.clear();
        choose("InfoUeber");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const std::string& text = dialogs.messages.front();
        // Nine line ends mean ten lines with none after the last.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
        (std::string(language) == "eng" ? english : german) = lines(text);
        ShutDown();
    }

    ASSERT_EQ(english.size(), 10u);
    ASSERT_EQ(german.size(), 10u);
    EXPECT_EQ(english[0], "V.1.00 / 2023");
    EXPECT_EQ(english[2],
              "These application converts Microsoft Wave sound files into Sharp PC-1600 sound files.");
    EXPECT_EQ(english[6], "Runs on Linux desktops with Qt 6 (X11 and Wayland).");
    EXPECT_EQ(german[2], "Das Programm wandelt Microsoft Wave Soundfiles in Sharp PC-1600 Sondfiles.");
    EXPECT_EQ(german[6], "Läuft auf Linux-Desktops mit Qt 6 (X11 und Wayland).");
    for (std::size_t empty : {1u, 3u, 7u}) {
        EXPECT_EQ(english[empty], "");
        EXPECT_EQ(german[empty], "");
    }
    // The version line and the two contact lines are the same in both languages.
    for (std::size_t same : {0u, 8u, 9u})
        EXPECT_EQ(english[same], german[same]);
}

} // namespace
} // namespace apptest
