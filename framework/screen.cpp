/*
 * Returns the area where windows may go on the window's screen, or on the primary screen when it
 * has none, and all zeros without an application or a screen.
 */
#include "screen.h"

#include "window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw {

ScreenArea availableScreenArea(const Window& window)
{
    if (!qGuiApp)
        return {};
    const QScreen* screen = window.widget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

} // namespace fw
