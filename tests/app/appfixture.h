#pragma once

// Runs the whole program in-process, offscreen, for one test: start-up in a
// build language, dialogs answered by a recorder, real Qt events for drops,
// keys, clicks and menu commands.

#include "framework/testing.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "shell/window1.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// A canonical 44-byte WAVE header followed by `samples`.
struct WaveFields {
    std::uint32_t sampleRate = 8000;
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint16_t bitsPerSample = 8;
};

inline std::string makeWave(const std::string& samples, WaveFields fields = {})
{
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    return "RIFF" + le(36 + dataSize, 4) + "WAVE" + "fmt " + le(16, 4) + le(fields.formatTag, 2)
        + le(fields.channels, 2) + le(fields.sampleRate, 4) + le(fields.sampleRate, 4) + le(1, 2)
        + le(fields.bitsPerSample, 2) + "data" + le(dataSize, 4) + samples;
}

// Bytes from a text of hexadecimal pairs separated by blanks.
inline std::string hexBytes(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
            continue;
        }
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The worked example's samples: periods of 4, 3 and 5 samples.
inline const std::string kThreePeriods = hexBytes("80 C0 C0 40 40 C0 40 40 C0 C0 C0 40 80 80");

class AppTest : public ::testing::Test {
protected:
    void start(const char* language)
    {
        ASSERT_TRUE(StartKlangpresse(language));
    }
    void TearDown() override { ShutDown(); }

    class Window1& window() { return Window1(); }

    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::string written = path(name);
        std::ofstream(written, std::ios::binary) << bytes;
        return written;
    }

    // By bytes: a name need not be UTF-8, which a QString would need.
    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }

    void drop(const std::string& path) { fw::testing::dropFiles(window(), {path}); }
    void dropWave(const std::string& name, const std::string& bytes) { drop(writeFile(name, bytes)); }

    QLineEdit* addressField() { return qobject_cast<QLineEdit*>(window().TextFieldAudioAdresse().widget()); }

    // Types the address and confirms it with Return (or Enter).
    void typeAddress(const char* address, Qt::Key confirm = Qt::Key_Return)
    {
        QTest::keyClicks(addressField(), address);
        QTest::keyClick(addressField(), confirm);
    }

    // Chooses a menu item the way the user does: opens its menu, then
    // triggers its action.
    void choose(const char* itemName)
    {
        const fw::MenuItem& item = window().menuItem(itemName);
        ASSERT_NE(item.parent(), nullptr);
        fw::testing::openMenu(window(), item.parent()->name());
        ASSERT_TRUE(fw::testing::chooseMenuCommand(window(), itemName)) << itemName;
    }

    bool promptShown()
    {
        class Window1& w = window();
        const bool shown = w.TextFieldAudioAdresse().visible();
        EXPECT_EQ(w.Label1().visible(), shown);
        EXPECT_EQ(w.Label2().visible(), shown);
        EXPECT_EQ(w.Label4().visible(), shown);
        return shown;
    }

    QTemporaryDir folder;
    fw::testing::DialogRecorder dialogs;
};

} // namespace apptest
