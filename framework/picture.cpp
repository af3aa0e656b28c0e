/*
 * Loads a named picture from the embedded resources and wraps the pixmap in the Data that the
 * bridge header defines. When the application's screen ratio is above 1 it tries the @2x file
 * first, and it falls back to the plain file when there is no such file or it fails to load.
 */
#include "picture.h"

#include "qtbridge.h"

#include <QFile>
#include <QGuiApplication>

#include <optional>

namespace fw {

namespace {

std::optional<QPixmap> load(const QString& path, qreal devicePixelRatio)
{
    if (!QFile::exists(path))
        return std::nullopt;
    QPixmap pixmap;
    if (!pixmap.load(path))
        return std::nullopt;
    // The ratio makes the sizes device-independent, so a 64-pixel-wide @2x file reports a width of
    // 32.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

Picture::Picture(std::unique_ptr<Data> data) : data_(std::move(data)) {}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::fromResource(std::string_view name)
{
    const QString base = QStringLiteral(":/pictures/") + bridge::toQString(name);
    std::optional<QPixmap> pixmap;
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0)
        pixmap = load(base + QStringLiteral("@2x.png"), 2.0);
    if (!pixmap)
        pixmap = load(base + QStringLiteral(".png"), 1.0);
    if (!pixmap)
        return nullptr;
    return std::make_shared<Picture>(std::make_unique<Data>(Data{*pixmap}));
}

int Picture::width() const
{
    return static_cast<int>(data_->pixmap.deviceIndependentSize().width());
}

int Picture::height() const
{
    return static_cast<int>(data_->pixmap.deviceIndependentSize().height());
}

} // namespace fw
