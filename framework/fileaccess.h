#pragma once

// Private to the layer: a file written to replace another is given what
// says who may use the one it replaces, so that a save changes the content
// and not the people who may read and write it.

#include <string>
#include <system_error>

namespace fw {

// Gives the file open on `replacement` what says who may use the file at
// `original`, a path as the system's bytes (followed through symbolic
// links): its owner and group, its permission bits with its access control
// list, and its other extended attributes. Returns nothing when all of it
// was given, or when there is no file at `original`; otherwise the system's
// reason for the first part that could not be given, such as a user's file
// that is to go to another owner or to a group the user is not in, or an
// attribute that only root may set. Parts given before a refusal stay
// given: the replacement is then for throwing away.
std::error_code giveAccessOf(const std::string& original, int replacement);

} // namespace fw
