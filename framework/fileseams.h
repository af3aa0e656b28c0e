#pragma once

// Private to the layer: where testing.h keeps the lengths that a file
// reference reports in place of the file system's.

#include <cstdint>
#include <map>
#include <string>

namespace fw::seams {

// By path; empty unless a test has set one.
std::map<std::string, std::uint64_t>& reportedLengths();

} // namespace fw::seams
