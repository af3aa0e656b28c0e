#pragma once

// Private to the layer: where testing.h's replacements of the modal dialogs
// are kept, so that messageBox() and SaveDialog::showModal() can ask for them.

#include <functional>
#include <optional>
#include <string>

namespace fw {

struct SaveDialog;

namespace seams {

using MessageBoxHandler = std::function<void(const std::string& text)>;
using SaveDialogHandler = std::function<std::optional<std::string>(const SaveDialog& dialog)>;
// Gets the question as the user reads it; true for "Yes".
using ReplaceQuestionHandler = std::function<bool(const std::string& question)>;

// Empty while the real dialogs are shown.
MessageBoxHandler& messageBoxHandler();
SaveDialogHandler& saveDialogHandler();
ReplaceQuestionHandler& replaceQuestionHandler();

} // namespace seams
} // namespace fw
