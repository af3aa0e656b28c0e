#pragma once

#include "color.h"
#include "control.h"

#include <string>
#include <string_view>

namespace fw {

enum class Alignment { Left, Center, Right };

// A one-text label. The text is always shown as plain text, never as markup;
// a carriage return, or a carriage return and line feed, shows as a line break.
class Label : public Control {
public:
    Label(Window& window, std::string name);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    Color textColor() const { return color_; }
    void setTextColor(Color color);

    void setAlignment(Alignment alignment);
    Alignment alignment() const { return alignment_; }

    // A transparent label lets what lies beneath show through; labels are
    // transparent until told otherwise.
    void setTransparent(bool transparent);

private:
    std::string text_;
    Color color_ = kBlack;
    Alignment alignment_ = Alignment::Left;
};

} // namespace fw
