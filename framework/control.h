#pragma once

#include <string>

class QWidget;

namespace fw {

class Window;

// Base of every control that a window creates and registers by name.
// Positions are in the window's content coordinates.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& name() const { return name_; }

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setBounds(int left, int top, int width, int height);

    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);

    // In points at 72 per inch, so one point is one device-independent
    // pixel; 0 is the platform's default size of the system font.
    void setFontSize(int size);

    // Gives the control the keyboard focus and activates its window (see
    // Window::activate()), so that the next keys typed land in the control.
    void setFocus();
    bool hasFocus() const;

    // The native widget; for the layer itself and for tests.
    QWidget* widget() const { return widget_; }

protected:
    Control(Window& window, std::string name, QWidget* widget);
    // Called after the bounds or the font changed.
    virtual void geometryChanged() {}
    Window& window() const { return window_; }

private:
    Window& window_;
    std::string name_;
    QWidget* widget_;  // owned by the window's content widget
};

} // namespace fw
