/*
 * Keeps the start picture after its first successful load, until ReleaseStart1() drops it.
 */
#include "start1.h"

namespace {
std::shared_ptr<fw::Picture> held;
} // namespace

std::shared_ptr<fw::Picture> Start1()
{
    if (!held)
        held = fw::Picture::fromResource("Start1");
    return held;
}

void ReleaseStart1() { held.reset(); }
