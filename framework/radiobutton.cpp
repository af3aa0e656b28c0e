#include "radiobutton.h"

#include "errorreport.h"
#include "qtbridge.h"
#include "textfit.h"
#include "window.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace fw {

namespace {

// The radio buttons of one window form one exclusive group; the group lives
// on the window's content widget and is made with its first button.
QButtonGroup* windowGroup(QWidget* content)
{
    auto* group = content->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(content);
        group->setExclusive(true);
    }
    return group;
}

QRadioButton* asRadioButton(QWidget* widget) { return static_cast<QRadioButton*>(widget); }

} // namespace

RadioButton::RadioButton(Window& window, std::string name)
    : Control(window, std::move(name), new QRadioButton(window.contentWidget()))
{
    QRadioButton* button = asRadioButton(widget());
    windowGroup(window.contentWidget())->addButton(button);
    // clicked, not toggled: toggled also follows a change from code, which
    // must raise nothing.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { raiseAction(); });
}

std::string RadioButton::caption() const
{
    return bridge::toStdString(asRadioButton(widget())->text());
}

void RadioButton::setCaption(std::string_view caption)
{
    asRadioButton(widget())->setText(bridge::toQString(caption));
    window().fitTexts();
}

std::optional<Rect> RadioButton::fitText(const TextRoom& room)
{
    QRadioButton* button = asRadioButton(widget());
    const QString caption = button->text();
    // The width takes in the indicator before the caption; the height is the
    // caption's own, as the button centres it.
    const auto measure = [button, &caption](const QFont& font, int) {
        const QFontMetrics metrics(font);
        QStyleOptionButton option;
        option.initFrom(button);
        option.fontMetrics = metrics;
        option.text = caption;
        // Measured as the button measures itself for its size hint.
        const QSize text = button->style()->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, caption).size();
        const QSize whole = button->style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, button);
        return QSize(whole.width(), text.height());
    };
    const FittedText fitted = fitTextInto(bounds(), Alignment::Left, room, chosenFont(), measure, false);
    button->setFont(fitted.font);
    button->setGeometry(fitted.shown);
    return Rect{fitted.shown.x(), fitted.shown.y(), fitted.shown.width(), fitted.shown.height()};
}

bool RadioButton::value() const { return asRadioButton(widget())->isChecked(); }

void RadioButton::setValue(bool selected)
{
    QRadioButton* button = asRadioButton(widget());
    if (selected || !button->isChecked()) {
        button->setChecked(selected);
        return;
    }
    // An exclusive group keeps its selected button selected; deselecting from
    // code must still work, leaving none of the group selected.
    QButtonGroup* group = button->group();
    if (group)
        group->setExclusive(false);
    button->setChecked(false);
    if (group)
        group->setExclusive(true);
}

void RadioButton::raiseAction()
{
    if (!action_)
        return;
    const ActionHandler handler = action_;
    guarded([&] { handler(*this); });
}

} // namespace fw
