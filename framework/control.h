#pragma once

#include <optional>
#include <string>

class QFont;
class QWidget;

namespace fw {

class Window;

// A rectangle in the window's content coordinates.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Base of every control that a window creates and registers by name.
// Positions are in the window's content coordinates.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& name() const { return name_; }

    // The bounds as the program set them. A control whose text needs more
    // room at the desktop's font is shown larger than that (see the window's
    // fitTexts()); the program's bounds stay as they were set.
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    Rect bounds() const { return bounds_; }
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

    // For the layer: where the window lets the control's text go while it
    // fits the texts of all its controls.
    struct TextRoom {
        int leftLimit = 0;    // how far the control may grow to the left
        int rightLimit = 0;   // and to the right
        int textTop = 0;      // where its text starts
        int bottomLimit = 0;  // and where it must end
    };
    // Shows the text whole in the room, at the control's own font where it
    // fits; returns the rectangle that the text then takes, or none for a
    // control without text of its own.
    virtual std::optional<Rect> fitText(const TextRoom& room);
    // Whether the text may start lower than the control's top, below the text
    // of a control above that reaches into it.
    virtual bool textMovesDown() const { return false; }
    // Called when the desktop's font or palette changed.
    virtual void desktopChanged() {}

protected:
    Control(Window& window, std::string name, QWidget* widget);
    Window& window() const { return window_; }
    // The font the program chose: the desktop's, at the size it set.
    QFont chosenFont() const;

private:
    Window& window_;
    std::string name_;
    QWidget* widget_;  // owned by the window's content widget
    Rect bounds_;
    int fontSize_ = 0;
};

} // namespace fw
