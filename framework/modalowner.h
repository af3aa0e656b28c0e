#pragma once

// Private to the layer: the window that a modal box or dialog belongs to.

#include "window.h"

#include <QApplication>
#include <QWidget>

namespace fw {

// While it lives, a modal box or dialog is shown; it belongs to the
// program's window (Window::raisingWindow()), not to whatever is active:
// during a drop from another program nothing of ours is, and an unowned box
// hands the keyboard back to that program when it closes. When it goes, the
// window gets the keyboard back, whatever the desktop did meanwhile.
class ModalOwner {
public:
    ModalOwner() : window_(Window::raisingWindow()) {}
    ~ModalOwner()
    {
        if (window_)
            window_->activate();
    }
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    // The parent for the box or dialog.
    QWidget* widget() const { return window_ ? window_->widget() : QApplication::activeWindow(); }

private:
    Window* window_;
};

} // namespace fw
