#include "framework/label.h"

#include "testwindow.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class LabelShown : public ::testing::Test {
protected:
    QLabel& shown() const { return *static_cast<QLabel*>(label.widget()); }

    fwtest::TestWindow window;
    fw::Label& label = window.addControl<fw::Label>("Label4");
};

TEST_F(LabelShown, CarriageReturnsShowAsLineBreaksWhileTheTextStaysExact)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"With 32KB extension > 80C5\rWithout 32KB extension > C0C5",
         "With 32KB extension > 80C5\nWithout 32KB extension > C0C5"},
        {"first\r\nsecond", "first\nsecond"},
        {"a\r\rb\r\n", "a\n\nb\n"},
        {"Wavefile Format OK!                       ", "Wavefile Format OK!                       "},
    };
    for (const auto& testCase : cases) {
        label.setText(testCase.text);
        EXPECT_EQ(label.text(), testCase.text);
        EXPECT_EQ(shown().text(), QString::fromUtf8(testCase.shown));
    }
}

TEST_F(LabelShown, TextIsNeverTakenForMarkup)
{
    label.setText("<b>loud</b>.wav");
    EXPECT_EQ(shown().textFormat(), Qt::PlainText);
    EXPECT_EQ(shown().text(), QStringLiteral("<b>loud</b>.wav"));
}

TEST_F(LabelShown, ColourAlignmentSizeAndTransparency)
{
    EXPECT_EQ(shown().palette().color(QPalette::WindowText), QColor(0, 0, 0));
    label.setTextColor(fw::kRed);
    EXPECT_EQ(label.textColor(), fw::kRed);
    EXPECT_EQ(shown().palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));

    label.setAlignment(fw::Alignment::Center);
    EXPECT_TRUE(shown().alignment() & Qt::AlignHCenter);

    label.setFontSize(24);
    EXPECT_EQ(shown().font().pixelSize(), 24);  // points at 72 per inch

    EXPECT_FALSE(shown().autoFillBackground());
    label.setTransparent(false);
    EXPECT_TRUE(shown().autoFillBackground());
    label.setTransparent(true);
    EXPECT_FALSE(shown().autoFillBackground());
}

} // namespace
