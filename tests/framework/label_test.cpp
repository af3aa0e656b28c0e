/*
 * Tests fw::Label through the QLabel it shows in a test window, along with the colour helpers
 * contrastRatio and readableOn. The fixture adds one label to a fresh window, and each test reads
 * the shown QLabel back through widget(). The checks cover text kept exactly as set while its line
 * breaks are normalised for display, plain-text format, alignment, pixel font size and background
 * filling. They also cover text colours that follow the application palette, with red adjusted
 * just enough to reach kReadableContrast.
 */
#include "framework/label.h"

#include "framework/testing.h"
#include "testwindow.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class LabelShown : public ::testing::Test {
protected:
    // The tests rely on fw::Label showing itself through a QLabel, so the widget is cast directly.
    QLabel& shown() const { return *static_cast<QLabel*>(label.widget()); }

    fwtest::TestWindow window;
    // Must stay declared after window, because members are initialised in declaration order and
    // this adds a control to that window.
    fw::Label& label = window.addControl<fw::Label>("Label4");
};

TEST_F(LabelShown, CarriageReturnsShowAsLineBreaksWhileTheTextStaysExact)
{
    // text is what setText receives and text() must return unchanged; shown is what the QLabel
    // displays, where a lone \r and a \r\n pair each become one \n and trailing spaces stay.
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
    // The same label is reused, so each case also checks that setText fully replaces the previous
    // text.
    for (const auto& testCase : cases) {
        label.setText(testCase.text);
        EXPECT_EQ(label.text(), testCase.text);
        EXPECT_EQ(shown().text(), QString::fromUtf8(testCase.shown));
    }
}

TEST_F(LabelShown, TextIsNeverTakenForMarkup)
{
    label.setText("<b>loud</b>.wav");
    // Plain-text format keeps the angle brackets visible instead of rendering them as bold.
    EXPECT_EQ(shown().textFormat(), Qt::PlainText);
    EXPECT_EQ(shown().text(), QStringLiteral("<b>loud</b>.wav"));
}

TEST_F(LabelShown, AlignmentSizeAndTransparency)
{
    label.setAlignment(fw::Alignment::Center);
    // Tested with a bitwise AND because the alignment may carry a vertical flag as well.
    EXPECT_TRUE(shown().alignment() & Qt::AlignHCenter);

    label.setFontSize(24);
    EXPECT_EQ(shown().font().pixelSize(), 24);  // points at 72 per inch

    // Transparent by default: the QLabel paints no background of its own until
    // setTransparent(false).
    EXPECT_FALSE(shown().autoFillBackground());
    label.setTransparent(false);
    EXPECT_TRUE(shown().autoFillBackground());
    label.setTransparent(true);
    EXPECT_FALSE(shown().autoFillBackground());
}

// Black is the desktop's text colour and red a red that reads on the window,
// in a light palette and in a dark one, also when the palette changes while
// the label is shown.
TEST_F(LabelShown, ColoursReadInALightAndInADarkPalette)
{
    // Saved so the process-wide palette can be restored at the end; otherwise later tests in the
    // same process would run under the dark palette.
    const QPalette saved = QApplication::palette();
    fw::Label& other = window.addControl<fw::Label>("LabelDragAndDrop");
    // textColor reports the requested colour, while the colour shown is adjusted per palette
    // below.
    other.setTextColor(fw::kRed);
    EXPECT_EQ(other.textColor(), fw::kRed);
    for (const QPalette& desktop : {saved, fw::testing::darkPalette()}) {
        QApplication::setPalette(desktop);
        QCoreApplication::processEvents();  // Qt hands a new palette on by events
        const QColor background = desktop.color(QPalette::Window);
        // A black label shows the palette's own text colour, not literal black, while textColor
        // still reports kBlack.
        EXPECT_EQ(shown().palette().color(QPalette::WindowText), desktop.color(QPalette::WindowText));
        EXPECT_EQ(label.textColor(), fw::kBlack);

        const QColor red = other.widget()->palette().color(QPalette::WindowText);
        // The shown red is converted to channel bytes to compare with the window background; it
        // must reach kReadableContrast and stay a pure red hue, with green equal to blue and red
        // well above both.
        EXPECT_GE(fw::contrastRatio({static_cast<std::uint8_t>(red.red()), static_cast<std::uint8_t>(red.green()),
                                     static_cast<std::uint8_t>(red.blue())},
                                    {static_cast<std::uint8_t>(background.red()),
                                     static_cast<std::uint8_t>(background.green()),
                                     static_cast<std::uint8_t>(background.blue())}),
                  fw::kReadableContrast);
        EXPECT_EQ(red.green(), red.blue());
        EXPECT_GT(red.red(), red.green() + 100);
    }
    // Black again after red follows the palette too.
    other.setTextColor(fw::kBlack);
    // The dark palette from the last loop pass is still in effect, so black now shows as that
    // palette's white text rather than the red.
    EXPECT_EQ(other.widget()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
}

TEST(Color, ContrastByRelativeLuminance)
{
    // The ratio is symmetric: black against white is the maximum of 21, and any colour against
    // itself is 1.
    EXPECT_NEAR(fw::contrastRatio(fw::kBlack, fw::kWhite), 21.0, 1e-9);
    EXPECT_NEAR(fw::contrastRatio(fw::kWhite, fw::kBlack), 21.0, 1e-9);
    EXPECT_NEAR(fw::contrastRatio(fw::kRed, fw::kRed), 1.0, 1e-9);
    EXPECT_NEAR(fw::contrastRatio(fw::kRed, fw::kWhite), 4.0, 0.01);  // the usual figure for pure red
}

TEST(Color, ReadableOnKeepsTheHueAndGoesDarkOrLightJustEnough)
{
    // readableOn returns the colour unchanged when it already reads on the background.
    EXPECT_EQ(fw::readableOn(fw::kBlack, fw::kWhite), fw::kBlack);
    EXPECT_EQ(fw::readableOn(fw::kRed, fw::kBlack), fw::kRed);  // reads as it is
    const struct {
        fw::Color background;
        bool darker;
    } cases[] = {
        {fw::kWhite, true}, {{0xEF, 0xEF, 0xEF}, true}, {{0x35, 0x35, 0x35}, false}, {{0x20, 0x20, 0x20}, false}};
    for (const auto& testCase : cases) {
        const fw::Color red = fw::readableOn(fw::kRed, testCase.background);
        EXPECT_GE(fw::contrastRatio(red, testCase.background), fw::kReadableContrast);
        EXPECT_EQ(red.green, red.blue);
        // Darkening lowers only the red channel; lightening keeps red at 0xFF and raises green and
        // blue together.
        if (testCase.darker) {
            EXPECT_LT(red.red, 0xFF);
            EXPECT_EQ(red.green, 0);
        } else {
            EXPECT_EQ(red.red, 0xFF);
            EXPECT_GT(red.green, 0);
        }
        // Just enough: a step less would not read.
        const fw::Color lessChanged{static_cast<std::uint8_t>(testCase.darker ? red.red + 3 : red.red),
                                    static_cast<std::uint8_t>(testCase.darker ? 0 : red.green - 3),
                                    static_cast<std::uint8_t>(testCase.darker ? 0 : red.blue - 3)};
        // Moving three steps back toward pure red must fall below the threshold, which shows
        // readableOn stops near the smallest change; for a darkened red of 0xC0, the check uses
        // 0xC3.
        EXPECT_LT(fw::contrastRatio(lessChanged, testCase.background), fw::kReadableContrast);
    }
}

} // namespace
