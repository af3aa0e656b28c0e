#include "errorreport.h"

#include "messagebox.h"

#include <cstdio>
#include <string>

namespace fw {

void reportUnhandledError(const std::exception& error)
{
    // Called from guarded(), which promises not to throw: whatever goes wrong
    // while reporting must not end the program.
    const char* what = error.what();
    std::fprintf(stderr, "klangpresse: %s\n", what);
    std::fflush(stderr);
    try {
        messageBox(what);
    } catch (...) {
        std::fputs("klangpresse: the error could not be shown in a message box\n", stderr);
    }
}

} // namespace fw
