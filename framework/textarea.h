#pragma once

#include "control.h"

#include <string>
#include <string_view>

namespace fw {

// A multi-line text area. text() gives back exactly the text that was set,
// carriage returns included; a carriage return shows as a line break.
class TextArea : public Control {
public:
    TextArea(Window& window, std::string name);

    const std::string& text() const { return text_; }
    // Hands the whole text to the view in one piece, so that even a text of
    // a megabyte shows at once.
    void setText(std::string text);

    void setReadOnly(bool readOnly);

private:
    std::string text_;
};

} // namespace fw
