// The desktop run's helper: it makes the WAVE files that the run drags onto
// the window and the sound files that the conversion core makes of them
// (the files saved through the real dialog must equal them byte for byte),
// and it tells whether a window's icon, as the X server holds it, is the
// program's icon.
//
//   klangpresse-desktop-helper wave OUTPUT.wav mono8|mono16|mono8-11025
//   klangpresse-desktop-helper expect INPUT.wav pc1600|pokemul ADDRESS OUTPUT.bin
//   klangpresse-desktop-helper icon PROPERTY.txt ICON.png
//
// PROPERTY.txt is the output of `xprop -notype -id WINDOW 32c _NET_WM_ICON`.

#include "../core/wavebuilder.h"

#include "conversion/addressentry.h"
#include "conversion/conversionstate.h"
#include "conversion/dropconversion.h"
#include "conversion/soundfile.h"

#include <QColor>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kToneRate = 8000;

// Periods of changing length, so that every byte of the sound data differs
// from its neighbour and a shifted or dropped byte shows.
std::string toneSamples()
{
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < 60; ++i)
        lengths.push_back(8 + (i * 7) % 40);
    return testwave::periods(lengths);
}

std::optional<testwave::Format> formatNamed(std::string_view name)
{
    testwave::Format format;
    format.sampleRate = kToneRate;
    if (name == "mono8")
        return format;
    if (name == "mono16") {
        format.bitsPerSample = 16;
        return format;
    }
    if (name == "mono8-11025") {
        format.sampleRate = 11025;
        return format;
    }
    return std::nullopt;
}

std::optional<conversion::Target> targetNamed(std::string_view name)
{
    if (name == "pc1600")
        return conversion::Target::PC1600;
    if (name == "pokemul")
        return conversion::Target::PokEmul;
    return std::nullopt;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int makeWave(const std::string& path, std::string_view formatName)
{
    const std::optional<testwave::Format> format = formatNamed(formatName);
    if (!format) {
        std::fprintf(stderr, "unknown wave format '%.*s'\n", static_cast<int>(formatName.size()),
                     formatName.data());
        return 2;
    }
    return writeFile(path, testwave::waveFile(toneSamples(), *format)) ? 0 : 1;
}

// The request that the user makes in the window, from drop to save, run on
// the core alone.
int makeExpected(const std::string& wavePath, std::string_view targetName, const std::string& address,
                 const std::string& outputPath)
{
    const std::optional<conversion::Target> target = targetNamed(targetName);
    if (!target) {
        std::fprintf(stderr, "unknown target '%.*s'\n", static_cast<int>(targetName.size()),
                     targetName.data());
        return 2;
    }
    std::optional<std::string> bytes = readFile(wavePath);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s\n", wavePath.c_str());
        return 1;
    }

    conversion::ConversionState state;
    conversion::startDrop(state);
    conversion::DroppedFile file;
    file.length = bytes->size();
    file.bytes = std::move(*bytes);
    file.name = std::filesystem::path(wavePath).filename().string();
    const conversion::DropOutcome drop = conversion::convertDrop(state, std::move(file), *target, false, "eng");
    if (drop.end != conversion::DropEnd::Accepted) {
        std::fprintf(stderr, "%s is refused: %s\n", wavePath.c_str(), drop.message.value_or("").c_str());
        return 1;
    }
    const conversion::AddressOutcome entry = conversion::enterAddress(state, "\r", address, "eng");
    if (entry.end != conversion::AddressEnd::Accepted) {
        std::fprintf(stderr, "address %s is refused: %s\n", address.c_str(), entry.message.value_or("").c_str());
        return 1;
    }
    return writeFile(outputPath, conversion::assembleSoundFile(state)) ? 0 : 1;
}

// One picture of _NET_WM_ICON: width, height, then ARGB pixels row by row.
struct PropertyIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

std::vector<PropertyIcon> iconsOfProperty(const std::string& text)
{
    std::vector<std::uint32_t> numbers;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return {};
    std::istringstream values(text.substr(equals + 1));
    std::string value;
    while (std::getline(values, value, ','))
        numbers.push_back(static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 0)));

    std::vector<PropertyIcon> icons;
    std::size_t at = 0;
    while (at + 2 <= numbers.size()) {
        PropertyIcon icon;
        icon.width = static_cast<int>(numbers[at]);
        icon.height = static_cast<int>(numbers[at + 1]);
        const std::size_t count = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
        if (icon.width <= 0 || icon.height <= 0 || at + 2 + count > numbers.size())
            break;
        const auto first = numbers.begin() + static_cast<std::ptrdiff_t>(at + 2);
        icon.pixels.assign(first, first + static_cast<std::ptrdiff_t>(count));
        icons.push_back(std::move(icon));
        at += 2 + count;
    }
    return icons;
}

// A pixel laid over mid grey, so that the colour of a transparent pixel,
// which no one sees, does not count.
QColor overGrey(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    auto channel = [alpha](int value) { return (value * alpha + 128 * (255 - alpha)) / 255; };
    return QColor(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)));
}

// How far a picture of the property lies from the program's icon at the
// same size: the mean difference of a colour channel, 0 to 255.
double distance(const PropertyIcon& icon, const QImage& reference)
{
    const QImage scaled = reference.convertToFormat(QImage::Format_ARGB32)
                              .scaled(icon.width, icon.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const QColor shown = overGrey(icon.pixels[static_cast<std::size_t>(y * icon.width + x)]);
            const QColor expected = overGrey(scaled.pixel(x, y));
            sum += std::abs(shown.red() - expected.red()) + std::abs(shown.green() - expected.green())
                + std::abs(shown.blue() - expected.blue());
        }
    }
    return sum / (3.0 * icon.width * icon.height);
}

// The window manager puts an icon of its own on a window that has none, so
// a present property is not enough: every picture in it must look like the
// program's icon. A picture scaled by another filter differs by a few
// steps of a channel; a different picture by tens.
int checkIcon(const std::string& propertyPath, const std::string& iconPath)
{
    constexpr double kSameIcon = 12.0;
    const std::optional<std::string> property = readFile(propertyPath);
    const QImage reference(QString::fromStdString(iconPath));
    if (!property || reference.isNull()) {
        std::fprintf(stderr, "cannot read %s or %s\n", propertyPath.c_str(), iconPath.c_str());
        return 1;
    }
    const std::vector<PropertyIcon> icons = iconsOfProperty(*property);
    if (icons.empty()) {
        std::printf("the window has no icon\n");
        return 1;
    }
    bool same = true;
    for (const PropertyIcon& icon : icons) {
        const double apart = distance(icon, reference);
        std::printf("icon %dx%d: %.1f apart from the program's icon\n", icon.width, icon.height, apart);
        same = same && apart < kSameIcon;
    }
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "wave")
        return makeWave(args[1], args[2]);
    if (args.size() == 5 && args[0] == "expect")
        return makeExpected(args[1], args[2], args[3], args[4]);
    if (args.size() == 3 && args[0] == "icon")
        return checkIcon(args[1], args[2]);
    std::fprintf(stderr, "usage: klangpresse-desktop-helper wave OUTPUT.wav mono8|mono16|mono8-11025\n"
                         "       klangpresse-desktop-helper expect INPUT.wav pc1600|pokemul ADDRESS OUTPUT.bin\n"
                         "       klangpresse-desktop-helper icon PROPERTY.txt ICON.png\n");
    return 2;
}
