#include "label.h"

#include "qtbridge.h"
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

} // namespace

Label::Label(Window& window, std::string name)
    : Control(window, std::move(name), createLabel(window.contentWidget()))
{
    setTextColor(color_);
}

void Label::setText(std::string_view text)
{
    text_ = text;
    asLabel(widget())->setText(bridge::withLineFeeds(text_));
}

void Label::setTextColor(Color color)
{
    color_ = color;
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::WindowText, QColor(color.red, color.green, color.blue));
    widget()->setPalette(palette);
}

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == Alignment::Center)
        horizontal = Qt::AlignHCenter;
    else if (alignment == Alignment::Right)
        horizontal = Qt::AlignRight;
    asLabel(widget())->setAlignment(horizontal | Qt::AlignTop);
}

void Label::setTransparent(bool transparent)
{
    widget()->setAutoFillBackground(!transparent);
}

} // namespace fw
