#pragma once

// Private to the layer: conversions between the program's UTF-8 strings and
// Qt's, and the Qt side of the layer's opaque types. Never included by the
// program's code.

#include "picture.h"

#include <QPixmap>
#include <QString>

#include <string>
#include <string_view>

namespace fw::bridge {

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The program separates lines by a carriage return, or a carriage return and
// a line feed; Qt's text widgets break lines only at a line feed.
inline QString withLineFeeds(std::string_view text)
{
    QString converted = toQString(text);
    converted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return converted;
}

} // namespace fw::bridge

struct fw::Picture::Data {
    QPixmap pixmap;  // its device pixel ratio tells its size on screen
};
