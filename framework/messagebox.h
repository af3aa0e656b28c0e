#pragma once

#include <string_view>

namespace fw {

// Shows `text` as plain text in a modal message box and returns when the user
// has closed it. Lines are separated by lineEnd().
void messageBox(std::string_view text);

// The platform's line end for texts that the program joins itself.
inline constexpr std::string_view lineEnd() { return "\n"; }

} // namespace fw
