// Every text of the window shows whole, apart from the others and readable,
// whatever font and palette the desktop has, in every state of the window.

#include "appfixture.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace apptest {
namespace {

// A text as the window shows it, in the content's coordinates.
struct ShownText {
    std::string control;
    QRect rect;       // where it is drawn (a whole field or text area: its frame)
    bool whole;       // nothing of it is cut off
    QColor color;     // the colour it is drawn in
};

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int linesHeight(const QFontMetrics& metrics, const QString& text)
{
    return metrics.height() + static_cast<int>(text.count(QLatin1Char('\n'))) * metrics.lineSpacing();
}

ShownText labelText(const fw::Label& control)
{
    const auto* label = static_cast<const QLabel*>(control.widget());
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect().translated(label->pos());
    QRect text(0, 0, widestLine(metrics, label->text()), linesHeight(metrics, label->text()));
    if (label->wordWrap())
        text = metrics.boundingRect(contents, int(label->alignment()) | Qt::TextWordWrap, label->text());
    text.moveTop(contents.top());
    if (label->alignment() & Qt::AlignHCenter)
        text.moveLeft(contents.left() + (contents.width() - text.width()) / 2);
    else if (label->alignment() & Qt::AlignRight)
        text.moveRight(contents.right());
    else
        text.moveLeft(contents.left());
    return {control.name(), text, contents.contains(text), label->palette().color(QPalette::WindowText)};
}

// The indicator, the gap and the caption.
int radioNeeds(const QRadioButton& button, const QFont& font)
{
    const QStyle& style = *button.style();
    return style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button)
        + style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button)
        + QFontMetrics(font).horizontalAdvance(button.text());
}

ShownText radioText(const fw::RadioButton& control)
{
    const auto* button = static_cast<const QRadioButton*>(control.widget());
    const bool whole = radioNeeds(*button, button->font()) <= button->width()
        && QFontMetrics(button->font()).height() <= button->height();
    return {control.name(), button->geometry(), whole, button->palette().color(QPalette::WindowText)};
}

// The line of a field that its frame and margins leave for the text, at a height.
QRect fieldLine(const QLineEdit& field, int height)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = QRect(0, 0, field.width(), height);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.state |= QStyle::State_Sunken;
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field)
        .marginsRemoved(field.textMargins());
}

// Four of the widest hexadecimal digits: an address always shows whole.
bool addressFits(const QFont& font, QRect line)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEFabcdef"))
        widest = std::max(widest, metrics.horizontalAdvance(digit));
    return 4 * widest <= line.width() && metrics.height() <= line.height();
}

ShownText fieldText(const fw::TextField& control)
{
    const auto* field = static_cast<const QLineEdit*>(control.widget());
    return {control.name(), field->geometry(), addressFits(field->font(), fieldLine(*field, field->height())),
            field->palette().color(QPalette::Text)};
}

// The texts of the visible controls; the start picture shows none.
std::vector<ShownText> shownTexts(class Window1& w)
{
    std::vector<ShownText> texts;
    for (fw::Label* label : {&w.LabelDragAndDrop(), &w.Label3(), &w.Label1(), &w.Label2(), &w.Label4()}) {
        if (label->visible() && !label->text().empty())
            texts.push_back(labelText(*label));
    }
    for (fw::RadioButton* button : {&w.RadioButtonPC1600(), &w.RadioButtonPokEmul()}) {
        if (button->visible())
            texts.push_back(radioText(*button));
    }
    if (w.TextFieldAudioAdresse().visible())
        texts.push_back(fieldText(w.TextFieldAudioAdresse()));
    const QWidget* area = w.TextAreaCodeAusgabe().widget();
    texts.push_back({"TextAreaCodeAusgabe", area->geometry(), true, area->palette().color(QPalette::Text)});
    return texts;
}

QRect given(const fw::Control& control)
{
    return QRect(control.left(), control.top(), control.width(), control.height());
}

// The font that the program chose for the control: the desktop's, at the
// size the program set where it set one.
QFont chosenFont(const fw::Control& control)
{
    QFont font = QApplication::font();
    if (control.name() == "LabelDragAndDrop")
        font.setPixelSize(24);
    else if (control.name().starts_with("RadioButton"))
        font.setPixelSize(14);
    return font;
}

// Where the text fits the control as the program placed it, the control is
// shown just there, at its chosen font.
void expectGivenPlaceWhereTheTextFits(class Window1& w)
{
    for (fw::Label* control : {&w.LabelDragAndDrop(), &w.Label3(), &w.Label1(), &w.Label2(), &w.Label4()}) {
        const auto* label = static_cast<const QLabel*>(control->widget());
        const QFontMetrics metrics(chosenFont(*control));
        if (widestLine(metrics, label->text()) <= control->width()
            && linesHeight(metrics, label->text()) <= control->height() - label->contentsMargins().top()) {
            EXPECT_EQ(label->geometry(), given(*control)) << control->name();
            EXPECT_EQ(QFontMetrics(label->font()).height(), metrics.height()) << control->name();
        }
    }
    for (fw::RadioButton* control : {&w.RadioButtonPC1600(), &w.RadioButtonPokEmul()}) {
        const auto* button = static_cast<const QRadioButton*>(control->widget());
        if (radioNeeds(*button, chosenFont(*control)) <= control->width()) {
            EXPECT_EQ(button->geometry(), given(*control)) << control->name();
        }
    }
    const auto* field = static_cast<const QLineEdit*>(w.TextFieldAudioAdresse().widget());
    if (addressFits(chosenFont(w.TextFieldAudioAdresse()), fieldLine(*field, w.TextFieldAudioAdresse().height()))) {
        EXPECT_EQ(field->geometry(), given(w.TextFieldAudioAdresse()));
    }
}

void expectWholeAndApart(class Window1& w, const char* state)
{
    SCOPED_TRACE(state);
    EXPECT_EQ(w.width(), 600);
    EXPECT_EQ(w.height(), 451);
    const QRect content(0, 0, w.width(), w.height());
    const std::vector<ShownText> texts = shownTexts(w);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].whole) << texts[i].control << " is cut off";
        EXPECT_TRUE(content.contains(texts[i].rect)) << texts[i].control << " leaves the window";
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect)) << texts[i].control << " and " << texts[j].control;
    }
    expectGivenPlaceWhereTheTextFits(w);
}

// Walks the window through its states: as started, while a file is dragged
// over it, with the address prompt (with a typed address, after a refused
// one), after a refused drop and after a file refused for its size.
class WindowStatesTest : public AppTest {
protected:
    void walk(const std::function<void(const char* state)>& check)
    {
        class Window1& w = window();
        check("start");
        const std::string wave = writeFile("tone.wav", makeWave(kThreePeriods));
        fw::testing::dragOver(w, {wave});
        check("drag feedback");
        drop(wave);
        check("address prompt");
        QTest::keyClicks(addressField(), "12");
        check("address typed");
        QTest::keyClick(addressField(), Qt::Key_Return);
        check("address refused");
        drop(writeFile("notes.txt", "no wave at all"));
        check("refused drop");
        drop(writeFile("huge.wav", std::string(500001, '\x80')));
        check("oversized file refused");
        // The size, the address, the format and the file size.
        EXPECT_EQ(dialogs.messages.size(), 4u);
    }
};

class DesktopFontTest : public WindowStatesTest, public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    void SetUp() override
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), std::get<0>(GetParam())));
        start(std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        WindowStatesTest::TearDown();
        QApplication::setFont(savedFont);
    }

    const QFont savedFont = QApplication::font();
};

TEST_P(DesktopFontTest, EveryTextIsWholeAndApartInEveryState)
{
    walk([this](const char* state) { expectWholeAndApart(window(), state); });
}

INSTANTIATE_TEST_SUITE_P(
    DesktopFonts, DesktopFontTest,
    ::testing::Combine(::testing::Values(9, 10, 11, 12), ::testing::Values("eng", "ger")),
    [](const auto& testInfo) {
        return std::to_string(std::get<0>(testInfo.param)) + "pt_" + std::get<1>(testInfo.param);
    });

// The contrast of two colours by their relative luminance (WCAG 2).
double contrast(const QColor& first, const QColor& second)
{
    const auto luminance = [](const QColor& color) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What lies behind a text: the colour that most of its rectangle shows.
QColor behind(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

class PaletteTest : public WindowStatesTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            QApplication::setPalette(fw::testing::darkPalette());
        start("eng");
    }
    void TearDown() override
    {
        WindowStatesTest::TearDown();
        QApplication::setPalette(savedPalette);
    }

    void expectReadable(const char* state)
    {
        SCOPED_TRACE(state);
        const QImage image = window().contentWidget()->grab().toImage();
        for (const ShownText& text : shownTexts(window())) {
            const QColor background = behind(image, text.rect);
            EXPECT_GE(contrast(text.color, background), 4.5)
                << text.control << ": " << text.color.name().toStdString() << " on "
                << background.name().toStdString();
        }
    }

    const QPalette savedPalette = QApplication::palette();
};

TEST_P(PaletteTest, EveryTextReadsOnWhatLiesBehindIt)
{
    choose("OptionDefBWindow");  // the listing shows text too
    walk([this](const char* state) { expectReadable(state); });
    // The drag feedback's colour stays a red.
    const QColor red = window().LabelDragAndDrop().widget()->palette().color(QPalette::WindowText);
    EXPECT_EQ(red.green(), red.blue());
    EXPECT_GT(red.red(), red.green() + 100);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, ::testing::Bool(),
                         [](const auto& testInfo) { return std::string(testInfo.param ? "dark" : "light"); });

} // namespace
} // namespace apptest
