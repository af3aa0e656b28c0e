#pragma once

// Private to the layer: where testing.h keeps the lengths that a file
// reference reports in place of the file system's, and who watches its reads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace fw::seams {

// By path; empty unless a test has set one.
std::map<std::string, std::uint64_t>& reportedLengths();

// Told of every read by path and the bytes it handed back; empty unless a
// test has set it.
using ReadObserver = std::function<void(const std::string& path, std::size_t bytes)>;
ReadObserver& readObserver();

} // namespace fw::seams
