#include "control.h"

#include "window.h"

#include <QApplication>
#include <QWidget>

namespace fw {

Control::Control(Window& window, std::string name, QWidget* widget)
    : window_(window), name_(std::move(name)), widget_(widget)
{
    // Drops belong to the window: a control that took them itself (a text
    // field takes dropped text) would keep them from the window's events.
    widget_->setAcceptDrops(false);
    for (QWidget* part : widget_->findChildren<QWidget*>())
        part->setAcceptDrops(false);
    // A child created after its window is shown stays hidden unless told.
    widget_->show();
}

Control::~Control()
{
    // The widget's event handlers refer to this control, so it goes first.
    delete widget_;
}

int Control::left() const { return widget_->x(); }
int Control::top() const { return widget_->y(); }
int Control::width() const { return widget_->width(); }
int Control::height() const { return widget_->height(); }

void Control::setBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
    geometryChanged();
}

bool Control::visible() const
{
    // The control's own setting, also while its window is not shown yet.
    return !widget_->isHidden();
}

void Control::setVisible(bool visible) { widget_->setVisible(visible); }

bool Control::enabled() const { return widget_->isEnabled(); }
void Control::setEnabled(bool enabled) { widget_->setEnabled(enabled); }

void Control::setFontSize(int size)
{
    QFont font = QApplication::font(widget_);
    // Sizes are typographic points at 72 per inch, as the program's layout
    // was drawn: a size of 24 fits a label 29 pixels high.
    if (size > 0)
        font.setPixelSize(size);
    widget_->setFont(font);
    geometryChanged();
}

void Control::setFocus()
{
    // An inactive window keeps the focus widget and hands the keys to it
    // once the desktop has activated the window.
    widget_->setFocus(Qt::OtherFocusReason);
    window_.activate();
}
bool Control::hasFocus() const { return widget_->hasFocus(); }

} // namespace fw
