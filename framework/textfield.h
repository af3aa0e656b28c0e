#pragma once

#include "control.h"

#include <functional>
#include <string>
#include <string_view>

namespace fw {

// A one-line text field.
class TextField : public Control {
public:
    // Raised for each key pressed while the field has the focus, before the
    // field takes the key. The key comes as one character: Return is "\r"
    // (13), Enter is "\x03" (3), Backspace 8, Tab 9, Escape 27, the arrow
    // keys 28 to 31, Delete 127; keys that make no character (modifiers
    // alone) raise nothing. A handler that returns true consumes the key.
    using KeyDownHandler = std::function<bool(TextField& field, const std::string& key)>;

    TextField(Window& window, std::string name);

    std::string text() const;
    void setText(std::string_view text);

    void onKeyDown(KeyDownHandler handler) { keyDown_ = std::move(handler); }
    template <class Owner>
    void onKeyDown(Owner* owner, bool (Owner::*method)(TextField&, const std::string&))
    {
        onKeyDown([owner, method](TextField& field, const std::string& key) {
            return (owner->*method)(field, key);
        });
    }

    // For the layer: runs the bound handler under the error report; returns
    // whether the key is consumed.
    bool raiseKeyDown(const std::string& key);

    // A field too low for a line of the desktop's font grows about its
    // middle, so that what is typed shows whole.
    std::optional<Rect> fitText(const TextRoom& room) override;

private:
    KeyDownHandler keyDown_;
};

} // namespace fw
