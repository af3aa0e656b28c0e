// Info > About.

#include "window1.h"

#include "app.h"

#include "framework/messagebox.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using AboutLines = std::array<std::string_view, 10>;

constexpr AboutLines kAboutEnglish{
    "V.1.00 / 2023",
    "",
    "These application converts Microsoft Wave sound files into Sharp PC-1600 sound files.",
    "",
    "Written by the klangpresse developers.",
    "Made with C++20 and Qt 6.",
    "Runs on Linux desktops with Qt 6 (X11 and Wayland).",
    "",
    "Contact: klangpresse issue tracker",
    "Source: klangpresse repository",
};

constexpr AboutLines kAboutGerman{
    "V.1.00 / 2023",
    "",
    "Das Programm wandelt Microsoft Wave Soundfiles in Sharp PC-1600 Sondfiles.",
    "",
    "Geschrieben von den klangpresse-Entwicklern.",
    "Erstellt mit C++20 und Qt 6.",
    "Läuft auf Linux-Desktops mit Qt 6 (X11 und Wayland).",
    "",
    "Contact: klangpresse issue tracker",
    "Source: klangpresse repository",
};

// Ten lines joined by nine line ends; none after the last.
std::string joinLines(const AboutLines& lines)
{
    // The separator goes before every line but the first, so ten entries give nine line ends;
    // empty entries still get theirs and show as blank lines in the box.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += fw::lineEnd();
        text += lines[i];
    }
    return text;
}

} // namespace

// Each language has its own if, and the Language value matches at most one of them; any other
// value shows no box, yet the command still counts as handled.
bool Window1::_InfoUeber_Action()
{
    if (App().Language == "eng")
        fw::messageBox(joinLines(kAboutEnglish));
    if (App().Language == "ger")
        fw::messageBox(joinLines(kAboutGerman));
    return true;
}
