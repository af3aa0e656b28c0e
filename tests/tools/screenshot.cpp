// Renders the main window offscreen into a PNG: by default the English
// program in the light palette after a short recording has been dropped, with
// the address prompt shown (the README's picture).
//
// Usage: klangpresse-screenshot [--language eng|ger] [--font-size POINTS]
//            [--dark] [--state start|drag|prompt|refused] OUTPUT.png
// --font-size sets the desktop's font (DejaVu Sans) at that size; --dark
// gives the desktop a dark palette; --state chooses what the window shows:
// as started, while a file is dragged over it, with the address prompt after
// a drop, or after a refused drop.

#include "framework/testing.h"
#include "shell/startup.h"
#include "shell/window1.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Half a second of a 440 Hz tone at 8000 samples per second, 8-bit mono.
std::string toneWave()
{
    std::string samples;
    for (int i = 0; i < 4000; ++i)
        samples += static_cast<char>(128 + static_cast<int>(90 * std::sin(i * 2 * M_PI * 440 / 8000)));
    auto le = [](unsigned value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const auto size = static_cast<unsigned>(samples.size());
    return "RIFF" + le(36 + size, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4)
        + le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(size, 4) + samples;
}

struct Options {
    std::string language = "eng";
    int fontSize = 0;  // 0: the platform's default font
    bool dark = false;
    std::string state = "prompt";
    std::string output;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--language" && hasValue)
            options.language = argv[++i];
        else if (argument == "--font-size" && hasValue)
            options.fontSize = std::atoi(argv[++i]);
        else if (argument == "--dark")
            options.dark = true;
        else if (argument == "--state" && hasValue)
            options.state = argv[++i];
        else if (options.output.empty() && !argument.starts_with("--"))
            options.output = argument;
        else
            return std::nullopt;
    }
    const bool knownState = options.state == "start" || options.state == "drag" || options.state == "prompt"
        || options.state == "refused";
    if (options.output.empty() || !knownState || (options.language != "eng" && options.language != "ger")
        || options.fontSize < 0)
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: klangpresse-screenshot [--language eng|ger] [--font-size POINTS] [--dark]\n"
                             "           [--state start|drag|prompt|refused] OUTPUT.png\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    if (options->fontSize > 0)
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), options->fontSize));
    if (options->dark)
        QApplication::setPalette(fw::testing::darkPalette());
    if (!StartKlangpresse(options->language))
        return 1;
    {
        fw::testing::DialogRecorder dialogs;
        QTemporaryDir folder;
        const std::string tone = folder.filePath("tone.wav").toStdString();
        std::ofstream(tone, std::ios::binary) << toneWave();
        const std::string notes = folder.filePath("notes.txt").toStdString();
        std::ofstream(notes, std::ios::binary) << "no wave at all";
        if (options->state == "drag")
            fw::testing::dragOver(Window1(), {tone});
        else if (options->state == "prompt")
            fw::testing::dropFiles(Window1(), {tone});
        else if (options->state == "refused")
            fw::testing::dropFiles(Window1(), {notes});
    }
    const bool saved = Window1().widget()->grab().save(QString::fromStdString(options->output));
    ShutDown();
    return saved ? 0 : 1;
}
