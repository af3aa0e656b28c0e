#pragma once

// Test seam of the platform layer: replaces what the modal dialogs do, so
// that tests drive the program without a user. Not for the program's code.

#include "dragitem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fw {

class Window;
struct SaveDialog;

namespace testing {

// While set, messageBox() calls this instead of showing a box.
void setMessageBoxHandler(std::function<void(const std::string& text)> handler);
// While set, SaveDialog::showModal() calls this instead of showing a dialog;
// its result is the chosen path, or none for a cancel.
void setSaveDialogHandler(std::function<std::optional<std::string>(const SaveDialog& dialog)> handler);
// Removes both handlers.
void resetDialogHandlers();

// Records every message box text and answers every save dialog with `path`
// (none: cancel), for as long as the object lives.
class DialogRecorder {
public:
    explicit DialogRecorder(std::optional<std::string> savePath = std::nullopt);
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void answerSaveWith(std::optional<std::string> path) { savePath_ = std::move(path); }

    std::vector<std::string> messages;
    std::vector<std::string> savePrompts;

private:
    std::optional<std::string> savePath_;
};

// Delivers real Qt drag and drop events to the window's content widget:
// enter, move, then drop. `paths` become file URLs; with `text` set, the
// drag carries that text instead.
void dropFiles(Window& window, const std::vector<std::string>& paths);
void dropText(Window& window, const std::string& text);
// Enter and move without a drop, then leave.
void dragAcrossAndLeave(Window& window, const std::vector<std::string>& paths);

} // namespace testing
} // namespace fw
