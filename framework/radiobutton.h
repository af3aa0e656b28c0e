#pragma once

#include "control.h"

#include <functional>
#include <string>
#include <string_view>

namespace fw {

// A radio button. The radio buttons of one window form one exclusive group:
// selecting one, by the user or from code, deselects the others. The action
// event follows a click by the user only; a change from code raises none.
class RadioButton : public Control {
public:
    using ActionHandler = std::function<void(RadioButton& button)>;

    RadioButton(Window& window, std::string name);

    std::string caption() const;
    void setCaption(std::string_view caption);

    bool value() const;
    void setValue(bool selected);

    void onAction(ActionHandler handler) { action_ = std::move(handler); }
    template <class Owner>
    void onAction(Owner* owner, void (Owner::*method)(RadioButton&))
    {
        onAction([owner, method](RadioButton& button) { (owner->*method)(button); });
    }

    // For the layer: runs the bound handler under the error report.
    void raiseAction();

    // A caption wider than the button widens it to the right, as far as the
    // window and its neighbours let it, then takes a smaller font: fonts
    // differ from desktop to desktop, and a caption is never cut off.
    std::optional<Rect> fitText(const TextRoom& room) override;

private:
    ActionHandler action_;
};

} // namespace fw
