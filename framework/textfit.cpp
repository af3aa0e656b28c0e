#include "textfit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace fw {

namespace {

// A font smaller than this no longer reads on a desktop screen.
constexpr int kSmallestPixelSize = 8;
// A font down to this share of its size reads better than a text broken
// into lines; below it, broken lines read better.
constexpr int kSmallerFontPercent = 85;

int pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// How wide the control may grow about its alignment without leaving the room.
int widestIn(const Rect& bounds, Alignment alignment, const Control::TextRoom& room)
{
    int widest = bounds.width;
    switch (alignment) {
    case Alignment::Left:
        widest = room.rightLimit - bounds.left;
        break;
    case Alignment::Right:
        widest = bounds.right() - room.leftLimit;
        break;
    case Alignment::Center:
        widest = bounds.width + 2 * std::min(bounds.left - room.leftLimit, room.rightLimit - bounds.right());
        break;
    }
    return std::max(widest, bounds.width);
}

QRect grown(const Rect& bounds, Alignment alignment, int width)
{
    int left = bounds.left;
    if (alignment == Alignment::Right)
        left = bounds.right() - width;
    else if (alignment == Alignment::Center)
        left = bounds.left - (width - bounds.width) / 2;
    return QRect(left, bounds.top, width, bounds.height);
}

} // namespace

FittedText fitTextInto(const Rect& bounds, Alignment alignment, const Control::TextRoom& room,
                       const QFont& font, const TextMeasure& measure, bool mayWrap)
{
    const int widest = widestIn(bounds, alignment, room);
    const int height = room.bottomLimit - room.textTop;
    const auto fits = [height](QSize text, int width) {
        return text.width() <= width && text.height() <= height;
    };
    const auto shownAs = [&](const QFont& shownFont, QSize text, bool wrapped, int width) {
        return FittedText{grown(bounds, alignment, std::clamp(width, bounds.width, widest)), shownFont, wrapped, text};
    };

    const QSize whole = measure(font, 0);
    if (fits(whole, widest))
        return shownAs(font, whole, false, whole.width());

    const int pixels = pixelSizeOf(font);
    std::optional<FittedText> smaller;
    for (int size = pixels - 1; size >= kSmallestPixelSize && !smaller; --size) {
        QFont candidate = font;
        candidate.setPixelSize(size);
        if (const QSize text = measure(candidate, 0); fits(text, widest))
            smaller = shownAs(candidate, text, false, text.width());
    }
    std::optional<FittedText> wrapped;
    if (mayWrap) {
        if (const QSize text = measure(font, widest); fits(text, widest))
            wrapped = shownAs(font, text, true, widest);
    }

    if (smaller && pixelSizeOf(smaller->font) * 100 >= pixels * kSmallerFontPercent)
        return *smaller;
    if (wrapped)
        return *wrapped;
    if (smaller)
        return *smaller;
    // Nothing readable fits: the smallest font shows the most of it.
    QFont smallest = font;
    smallest.setPixelSize(std::min(pixels, kSmallestPixelSize));
    return shownAs(smallest, measure(smallest, 0), false, widest);
}

QSize measurePlainText(const QString& text, const QFont& font, int wrapWidth)
{
    if (text.isEmpty())
        return {0, 0};
    const QFontMetrics metrics(font);
    constexpr int kUnbounded = 1 << 20;
    int flags = int(Qt::AlignLeft) | int(Qt::AlignTop);
    if (wrapWidth > 0)
        flags |= Qt::TextWordWrap;
    const QRect box = metrics.boundingRect(QRect(0, 0, wrapWidth > 0 ? wrapWidth : kUnbounded, kUnbounded), flags, text);
    int width = box.width();
    // Blanks at the end of a line count too: they are part of the text.
    if (wrapWidth <= 0) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line));
    }
    return {width, box.height()};
}

} // namespace fw
