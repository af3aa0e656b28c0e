#pragma once

#include <string>

namespace fw {

// A file type descriptor, as given to a save dialog as its filter.
struct FileType {
    std::string displayName;   // "Untitled"
    std::string extensions;    // ".bin"; several are separated by ";"
    std::string macType;       // four-character code, kept for completeness
    std::string macCreator;
    std::string mimeType;
    bool imported = false;
    std::string conformsTo;
    std::string identifier;    // reverse-DNS type identifier

    // The filter text a save dialog takes, such as "Untitled (*.bin)". The
    // first call registers the type with the platform layer.
    std::string filterText() const;
};

} // namespace fw
