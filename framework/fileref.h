#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// A reference to a file by its path (UTF-8). Nothing is opened until asked.
class FileRef {
public:
    FileRef() = default;
    explicit FileRef(std::string path);

    const std::string& path() const { return path_; }
    // The last component of the path, extension included (UTF-8).
    std::string name() const;
    // The file's length in bytes; throws PlatformError when it cannot be read.
    std::uint64_t length() const;

    // Reads the whole file as bytes, one char a byte, no encoding applied.
    // Throws PlatformError (path and the system's reason) on failure.
    std::string readAll() const;

    // Creates or replaces the file with exactly `bytes`. The write is atomic:
    // on any failure an existing file is left as it was. Throws PlatformError.
    void writeAll(std::string_view bytes) const;

private:
    std::string path_;
};

} // namespace fw
