#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fw {

ScreenSize mainScreenSize()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

} // namespace fw
