#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace fw {

// A failure of the platform that the program does not handle itself: a file
// that cannot be opened, read, created or written. what() names the path and
// the system's reason.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one report of unhandled errors: shows a modal message box naming what
// failed and writes the same text to standard error. Every event, key and menu
// handler that the layer calls runs inside this guard, so a failure ends that
// handler only and the program keeps running.
void reportUnhandledError(const std::exception& error);

// Runs `handler`, sending anything it throws to reportUnhandledError().
// Returns false when the handler failed.
template <class Handler>
bool guarded(Handler&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        reportUnhandledError(error);
    } catch (...) {
        reportUnhandledError(std::runtime_error("unknown failure"));
    }
    return false;
}

} // namespace fw
