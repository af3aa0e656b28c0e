#pragma once

#include "fileref.h"

#include <optional>

namespace fw {

// What a drag carries, as the window's drag and drop events see it. Of a drag
// of several files only the first counts; a drag of text, of a remote
// address or of a folder holds no file.
class DragItem {
public:
    DragItem() = default;
    explicit DragItem(FileRef file) : file_(std::move(file)) {}

    bool holdsFile() const { return file_.has_value(); }
    // Only valid when holdsFile().
    const FileRef& file() const { return *file_; }

private:
    std::optional<FileRef> file_;
};

} // namespace fw
