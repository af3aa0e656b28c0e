#include "label.h"

#include "qtbridge.h"
#include "textfit.h"
#include "window.h"

#include <QLabel>
#include <QPalette>

namespace fw {

namespace {

QLabel* createLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // File names reach labels; a name such as "<b>.wav" must show as it is.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Like labels on the desktops this layout was drawn for, a label paints
    // no background unless asked to, so one that reaches over a neighbour's
    // frame does not cut into it.
    label->setAutoFillBackground(false);
    return label;
}

QLabel* asLabel(QWidget* widget) { return static_cast<QLabel*>(widget); }

Color colorOf(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

} // namespace

Label::Label(Window& window, std::string name)
    : Control(window, std::move(name), createLabel(window.contentWidget()))
{
    showTextColor();
}

void Label::setText(std::string_view text)
{
    if (text == text_)
        return;
    text_ = text;
    asLabel(widget())->setText(bridge::withLineFeeds(text_));
    window().fitTexts();
}

void Label::setTextColor(Color color)
{
    color_ = color;
    showTextColor();
}

void Label::showTextColor()
{
    QWidget* label = widget();
    // The program's black is the desktop's text colour, as the layout was
    // drawn for: with dark-mode support it reads on a dark window too.
    if (color_ == kBlack) {
        label->setPalette(QPalette());
        return;
    }
    const QWidget* behind = label->parentWidget() ? label->parentWidget() : label;
    const Color shown = readableOn(color_, colorOf(behind->palette().color(QPalette::Window)));
    // Only the text's colour is the label's own; the rest follows the desktop.
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(shown.red, shown.green, shown.blue));
    label->setPalette(palette);
}

void Label::desktopChanged() { showTextColor(); }

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == Alignment::Center)
        horizontal = Qt::AlignHCenter;
    else if (alignment == Alignment::Right)
        horizontal = Qt::AlignRight;
    asLabel(widget())->setAlignment(horizontal | Qt::AlignTop);
    window().fitTexts();
}

void Label::setTransparent(bool transparent)
{
    widget()->setAutoFillBackground(!transparent);
}

std::optional<Rect> Label::fitText(const TextRoom& room)
{
    QLabel* label = asLabel(widget());
    const QString shownText = label->text();
    const FittedText fitted = fitTextInto(
        bounds(), alignment_, room, chosenFont(),
        [&shownText](const QFont& font, int wrapWidth) { return measurePlainText(shownText, font, wrapWidth); },
        true);
    label->setFont(fitted.font);
    label->setWordWrap(fitted.wrapped);
    // A text moved down below the one above starts lower in the label.
    label->setContentsMargins(0, room.textTop - top(), 0, 0);
    label->setGeometry(fitted.shown);

    int textLeft = fitted.shown.left();
    if (alignment_ == Alignment::Center)
        textLeft += (fitted.shown.width() - fitted.text.width()) / 2;
    else if (alignment_ == Alignment::Right)
        textLeft = fitted.shown.right() + 1 - fitted.text.width();
    return Rect{textLeft, room.textTop, fitted.text.width(), fitted.text.height()};
}

} // namespace fw
