#pragma once

#include "fileref.h"

#include <optional>
#include <string>

namespace fw {

// A modal dialog that asks where to save a file.
struct SaveDialog {
    std::string prompt;          // shown in the dialog, above the file list
    std::string title;           // the dialog window's title
    std::string suggestedName;   // the file name offered at first
    std::string filter;          // a FileType::filterText()
    std::string initialFolder;   // a folder path

    // Shows the dialog; the chosen file, or none when the user cancels. When
    // the user types a name without an extension, the filter's first
    // extension is added. Where that name, the one to be written, is an
    // existing file, the user is asked whether to replace it, in the
    // title's window; "No" shows the dialog again for another name.
    std::optional<FileRef> showModal() const;
};

// The user's Documents folder, or the home folder where there is none.
std::string documentsFolder();

} // namespace fw
