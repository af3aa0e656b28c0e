// Texts fitted to their font: a control keeps its bounds where its text fits;
// else it grows about its alignment up to its neighbours and the window's
// edge, then wraps or takes a smaller font.

#include "framework/label.h"
#include "framework/radiobutton.h"
#include "framework/textfield.h"

#include "testwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The bounds as the program set them on the control, as opposed to the shown widget's geometry,
// which fitting may change.
QRect boundsOf(const fw::Control& control)
{
    return QRect(control.left(), control.top(), control.width(), control.height());
}

class TextFit : public ::testing::Test {
protected:
    // Built but not opened: fitting is checked on the widget geometry within the 600-pixel-wide
    // content area without showing the window.
    TextFit() { window.build(); }  // 600 x 451

    // The text is set last, after the bounds, font size and alignment it is fitted against.
    fw::Label& label(const char* name, QRect bounds, int fontSize, fw::Alignment alignment, const char* text)
    {
        fw::Label& created = window.addControl<fw::Label>(name);
        created.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        created.setFontSize(fontSize);
        created.setAlignment(alignment);
        created.setText(text);
        return created;
    }

    static QLabel& shown(const fw::Label& control) { return *static_cast<QLabel*>(control.widget()); }
    // Width of the label's current text in its current font, which may be smaller than the size
    // that was asked for.
    static int textWidth(const fw::Label& control)
    {
        return QFontMetrics(shown(control).font()).horizontalAdvance(shown(control).text());
    }

    fwtest::TestWindow window;
};

TEST_F(TextFit, TextThatFitsKeepsTheBoundsAndTheFont)
{
    // "short" fits within 200 pixels at 14 px, so the widget keeps the set bounds, the font and no
    // wrapping.
    const fw::Label& fits = label("Label1", {100, 20, 200, 20}, 14, fw::Alignment::Center, "short");
    EXPECT_EQ(shown(fits).geometry(), boundsOf(fits));
    EXPECT_EQ(shown(fits).font().pixelSize(), 14);
    EXPECT_FALSE(shown(fits).wordWrap());
}

TEST_F(TextFit, WiderTextGrowsTheLabelAboutItsAlignment)
{
    const char* text = "a text a good deal wider than two hundred";
    const struct {
        fw::Alignment alignment;
        const char* what;
    } cases[] = {{fw::Alignment::Left, "left"}, {fw::Alignment::Center, "centred"}, {fw::Alignment::Right, "right"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const fw::Label& grown = label(testCase.what, {200, 20, 200, 20}, 14, testCase.alignment, text);
        const QRect shownAt = shown(grown).geometry();
        EXPECT_EQ(shown(grown).font().pixelSize(), 14);
        EXPECT_GE(shownAt.width(), textWidth(grown));
        // Growth only widens the widget; the font size, the top and the height stay as they were.
        EXPECT_GT(shownAt.width(), 200);
        EXPECT_EQ(shownAt.top(), 20);
        EXPECT_EQ(shownAt.height(), 20);
        // The left-aligned label keeps its left edge at 200 and the right-aligned one its right
        // edge at 400; the centred one keeps its centre at 300, so 2 * left + width stays within
        // one pixel of 600.
        if (testCase.alignment == fw::Alignment::Left)
            EXPECT_EQ(shownAt.left(), 200);
        else if (testCase.alignment == fw::Alignment::Right)
            EXPECT_EQ(shownAt.left() + shownAt.width(), 400);
        else
            EXPECT_LE(std::abs(2 * shownAt.left() + shownAt.width() - 600), 1);  // about its centre
        // The program's bounds stay as it set them.
        EXPECT_EQ(boundsOf(grown), QRect(200, 20, 200, 20));
    }
}

TEST_F(TextFit, BeyondTheNeighbourTheTextTakesASmallerFont)
{
    // The field at x 240 is the neighbour the caption may not grow past; it is added before the
    // caption's text is set.
    fw::TextField& field = window.addControl<fw::TextField>("TextFieldAudioAdresse");
    field.setBounds(240, 20, 100, 22);
    const fw::Label& caption =
        label("Label1", {20, 20, 200, 20}, 14, fw::Alignment::Left, "Loading-/starting address audiofile:");

    // With room only up to 240, the caption keeps inside that edge by taking a font smaller than
    // 14 px until its text fits.
    const QRect shownAt = shown(caption).geometry();
    EXPECT_LT(shown(caption).font().pixelSize(), 14);
    EXPECT_LE(shownAt.left() + shownAt.width(), 240);
    EXPECT_LE(textWidth(caption), shownAt.width());
}

TEST_F(TextFit, TextWrapsWhereOnlyAMuchSmallerFontWouldFitAndTheLabelIsHighEnough)
{
    // At the window's right edge, no room to grow.
    const fw::Label& hints = label("Label4", {442, 20, 150, 80}, 14, fw::Alignment::Left,
                                   "With the extension and without the extension");
    // At x 442 with width 150 the label ends at 592, only 8 pixels from the window's edge, so the
    // 80-pixel-high label wraps its text at the same 14 px font instead of shrinking it.
    EXPECT_TRUE(shown(hints).wordWrap());
    EXPECT_EQ(shown(hints).font().pixelSize(), 14);
    // The wrapped text's bounding box must fit inside the label both across and down.
    const QRect lines = QFontMetrics(shown(hints).font())
                            .boundingRect(shown(hints).contentsRect(), Qt::TextWordWrap, shown(hints).text());
    EXPECT_LE(lines.width(), shown(hints).width());
    EXPECT_LE(lines.height(), shown(hints).height());
}

TEST_F(TextFit, LabelTextMovesDownBelowATallerTextAbove)
{
    // The 17 px caption starts at y 20, only 16 pixels above the label below at y 36.
    const fw::Label& above = label("Label1", {20, 20, 200, 24}, 17, fw::Alignment::Left, "Caption");
    const fw::Label& below = label("Label4", {20, 36, 200, 52}, 14, fw::Alignment::Left, "first\rsecond");
    // Fonts differ in how much a laid-out line takes beyond its glyphs
    // (leading, rounding), so in whatever font the desktop has, the lower
    // text starts between the bottom of the glyphs above and the end of
    // their line.
    const QFontMetrics aboveMetrics(shown(above).font());
    const int glyphsBottom = 20 + aboveMetrics.height();
    const int lineBottom =
        20 + aboveMetrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, "Caption").height();
    // Guards the premise: the caption's glyphs must reach below 36, or there is no overlap to
    // test.
    ASSERT_GT(glyphsBottom, 36);
    // The lower label's widget keeps its bounds; its text is pushed down inside it, which
    // contentsRect reveals.
    EXPECT_EQ(shown(below).geometry(), boundsOf(below));
    const int belowTextTop = 36 + shown(below).contentsRect().top();
    EXPECT_GE(belowTextTop, glyphsBottom);
    EXPECT_LE(belowTextTop, lineBottom);
    EXPECT_EQ(shown(below).font().pixelSize(), 14);
}

TEST_F(TextFit, RadioButtonWidensToTheRightForItsCaption)
{
    // A set width of 120 is too narrow for this caption at 14 px.
    fw::RadioButton& button = window.addControl<fw::RadioButton>("RadioButtonPokEmul");
    button.setBounds(329, 411, 120, 20);
    button.setFontSize(14);
    button.setCaption("PokEmul Emulator Soundfiles");
    const QWidget& shownButton = *button.widget();
    // The left edge stays at 329 and the widget grows rightwards to at least its size hint but not
    // past the window's 600 pixels, while width() still reports the 120 that was set.
    EXPECT_EQ(shownButton.x(), 329);
    EXPECT_GE(shownButton.width(), shownButton.sizeHint().width());
    EXPECT_LE(shownButton.x() + shownButton.width(), 600);
    EXPECT_EQ(button.width(), 120);
}

TEST_F(TextFit, LowFieldGrowsAboutItsMiddleForALineOfItsFont)
{
    fw::TextField& field = window.addControl<fw::TextField>("TextFieldAudioAdresse");
    // A 14-pixel-high field at y 100 has its middle at 107; with a 16 px font it grows taller, and
    // 2 * top + height stays within one pixel of 214.
    field.setBounds(20, 100, 110, 14);
    field.setFontSize(16);
    const QRect shownAt = field.widget()->geometry();
    EXPECT_GT(shownAt.height(), 14);
    EXPECT_LE(std::abs(2 * shownAt.top() + shownAt.height() - 214), 1);
    EXPECT_EQ(field.height(), 14);
}

TEST_F(TextFit, LabelsFollowAChangeOfTheDesktopFont)
{
    // The application font is saved here and restored at the end, so later tests run with the
    // desktop font.
    const QFont saved = QApplication::font();
    // A font size of 0 is what lets this label follow the application font, which the checks below
    // confirm.
    const fw::Label& caption = label("Label1", {20, 20, 120, 30}, 0, fw::Alignment::Left, "Loading address:");
    QFont larger = saved;
    larger.setPixelSize(20);
    QApplication::setFont(larger);
    QCoreApplication::processEvents();  // Qt hands a new font on by events
    // The label widens to fit its text in the new 20 px font.
    EXPECT_GE(shown(caption).width(), QFontMetrics(larger).horizontalAdvance("Loading address:"));
    EXPECT_EQ(shown(caption).font().pixelSize(), 20);
    QApplication::setFont(saved);
    QCoreApplication::processEvents();
}

} // namespace
