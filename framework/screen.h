#pragma once

namespace fw {

class Window;

// A rectangle of the desktop in device-independent pixels. A screen beside
// or above the first one has its own left and top edge, not 0,0.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The area of the screen that `window` is on where windows may go: the
// screen without the desktop's panels and docks. Empty without a screen.
ScreenArea availableScreenArea(const Window& window);

} // namespace fw
