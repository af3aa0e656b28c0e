#pragma once

#include "control.h"
#include "picture.h"

#include <memory>

namespace fw {

// A drawing surface that shows a backdrop picture. A canvas created after
// another control lies over it.
class Canvas : public Control {
public:
    Canvas(Window& window, std::string name);

    void setBackdrop(std::shared_ptr<Picture> picture);
    const std::shared_ptr<Picture>& backdrop() const { return backdrop_; }

private:
    std::shared_ptr<Picture> backdrop_;
};

} // namespace fw
