// Renders the main window offscreen into a PNG for the README: the English
// program after a short recording has been dropped, with the address prompt
// shown. Usage: klangpresse-screenshot OUTPUT.png

#include "framework/testing.h"
#include "shell/startup.h"
#include "shell/window1.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: klangpresse-screenshot OUTPUT.png\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    if (!StartKlangpresse("eng"))
        return 1;
    {
        fw::testing::DialogRecorder dialogs;
        QTemporaryDir folder;
        const std::string path = folder.filePath("tone.wav").toStdString();
        std::ofstream(path, std::ios::binary) << toneWave();
        fw::testing::dropFiles(Window1(), {path});
    }
    const bool saved = Window1().widget()->grab().save(QString::fromLocal8Bit(argv[1]));
    ShutDown();
    return saved ? 0 : 1;
}
