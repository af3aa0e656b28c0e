#pragma once

#include "color.h"
#include "control.h"

#include <string>
#include <string_view>

namespace fw {

enum class Alignment { Left, Center, Right };

// A one-text label. The text is always shown as plain text, never as markup;
// a carriage return, or a carriage return and line feed, shows as a line break.
// A text too wide for the label at the desktop's font is still shown whole:
// the label grows, wraps or takes a smaller font (see fitTextInto()).
class Label : public Control {
public:
    Label(Window& window, std::string name);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // Black is shown in the desktop's text colour; any other colour is made
    // as much darker or lighter as it takes to read on the window.
    Color textColor() const { return color_; }
    void setTextColor(Color color);

    void setAlignment(Alignment alignment);
    Alignment alignment() const { return alignment_; }

    // A transparent label lets what lies beneath show through; labels are
    // transparent until told otherwise.
    void setTransparent(bool transparent);

    std::optional<Rect> fitText(const TextRoom& room) override;
    bool textMovesDown() const override { return true; }
    void desktopChanged() override;

private:
    void showTextColor();

    std::string text_;
    Color color_ = kBlack;
    Alignment alignment_ = Alignment::Left;
};

} // namespace fw
