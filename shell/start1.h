#pragma once

#include "framework/picture.h"

#include <memory>

// The start picture shown over the listing area, loaded on first use and then
// kept; nullptr while it cannot be loaded (the next use tries again).
std::shared_ptr<fw::Picture> Start1();

// Lets the held picture go before the platform layer shuts down.
void ReleaseStart1();
