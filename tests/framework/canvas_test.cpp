/*
 * Checks pictures and the canvas control. A missing resource gives no picture, and a picture's
 * size divides its pixels by the device pixel ratio. A canvas added after a text area covers it
 * where they overlap until hidden, and never takes the keyboard.
 */
#include "framework/canvas.h"

#include "framework/qtbridge.h"
#include "framework/textarea.h"
#include "testwindow.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Picture, MissingResourceGivesNone)
{
    EXPECT_EQ(fw::Picture::fromResource("NoSuchPicture"), nullptr);
}

TEST(Picture, SizeIsInDeviceIndependentPixels)
{
    QPixmap pixmap(312, 312);
    pixmap.setDevicePixelRatio(2.0);
    const fw::Picture picture(std::make_unique<fw::Picture::Data>(fw::Picture::Data{pixmap}));
    // 312 pixels at a ratio of 2.0 make 156.
    EXPECT_EQ(picture.width(), 156);
    EXPECT_EQ(picture.height(), 156);
}

TEST(Canvas, LiesOverTheTextAreaCreatedBeforeItAndTakesNoFocus)
{
    fwtest::TestWindow window;
    fw::TextArea& area = window.addControl<fw::TextArea>("TextAreaCodeAusgabe");
    area.setBounds(20, 153, 560, 246);
    fw::Canvas& canvas = window.addControl<fw::Canvas>("Canvas1");
    canvas.setBounds(222, 204, 156, 156);
    auto picture = std::make_shared<fw::Picture>(std::make_unique<fw::Picture::Data>(fw::Picture::Data{QPixmap(156, 156)}));
    canvas.setBackdrop(picture);

    EXPECT_EQ(canvas.backdrop(), picture);
    // (300, 280) lies in both the canvas (222 to 378, 204 to 360) and the text area, so the
    // control added later is on top.
    EXPECT_EQ(window.contentWidget()->childAt(300, 280), canvas.widget());
    EXPECT_EQ(canvas.widget()->focusPolicy(), Qt::NoFocus);
    canvas.setVisible(false);
    EXPECT_TRUE(area.widget()->isAncestorOf(window.contentWidget()->childAt(300, 280)));
}

} // namespace
