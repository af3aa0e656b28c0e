#pragma once

namespace fw {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The size of the main screen in device-independent pixels.
ScreenSize mainScreenSize();

} // namespace fw
