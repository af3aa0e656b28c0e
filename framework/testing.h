#pragma once

// Test seam of the platform layer: replaces what the modal dialogs do, so
// that tests drive the program without a user. Not for the program's code.

#include "dragitem.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QPalette;
class QWidget;

namespace fw {

class Control;
class Window;
struct SaveDialog;

namespace testing {

// While set, messageBox() calls this instead of showing a box.
void setMessageBoxHandler(std::function<void(const std::string& text)> handler);
// While set, SaveDialog::showModal() calls this instead of showing a dialog;
// its result is the chosen path, or none for a cancel.
void setSaveDialogHandler(std::function<std::optional<std::string>(const SaveDialog& dialog)> handler);
// While set, SaveDialog::showModal() calls this instead of asking whether to
// replace an existing file; it gets the question's text and returns true for
// "Yes".
void setReplaceQuestionHandler(std::function<bool(const std::string& question)> handler);
// Removes all three handlers.
void resetDialogHandlers();

// Records every message box text and answers every save dialog with `path`
// (none: cancel) and every question whether to replace a file with "Yes",
// for as long as the object lives.
class DialogRecorder {
public:
    explicit DialogRecorder(std::optional<std::string> savePath = std::nullopt);
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void answerSaveWith(std::optional<std::string> path)
    {
        savePath_ = std::move(path);
        saveTurns_.clear();
    }
    // The next save dialogs get these answers, one each, and any after
    // them a cancel.
    void answerSavesInTurn(std::deque<std::optional<std::string>> answers)
    {
        savePath_.reset();
        saveTurns_ = std::move(answers);
    }
    void answerReplaceWith(bool replace) { replace_ = replace; }

    std::vector<std::string> messages;
    std::vector<std::string> savePrompts;
    // The name each save dialog offered.
    std::vector<std::string> suggestedNames;
    std::vector<std::string> replaceQuestions;

private:
    std::optional<std::string> savePath_;
    std::deque<std::optional<std::string>> saveTurns_;
    bool replace_ = true;
};

// While it lives, FileRef::length() of the file at `path` reports `length`
// whatever the file holds, as a file in /proc does (it reports 0) or one
// that grows after the question. Reading the file still reads the file.
class ReportedLength {
public:
    ReportedLength(std::string path, std::uint64_t length);
    ~ReportedLength();
    ReportedLength(const ReportedLength&) = delete;
    ReportedLength& operator=(const ReportedLength&) = delete;

private:
    std::string path_;
};

// While it lives, records every read of a file through FileRef: its path
// and how many bytes the read handed back, so that a test sees how much of a
// file a step took in.
class ReadLog {
public:
    struct Read {
        std::string path;
        std::size_t bytes = 0;
    };

    ReadLog();
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    const std::vector<Read>& reads() const { return reads_; }

private:
    std::vector<Read> reads_;
};

// Delivers real Qt drag and drop events to the window's content widget:
// enter, move, then drop. `paths`, the system's bytes, become file URLs;
// with `text` set, the drag carries that text instead.
void dropFiles(Window& window, const std::vector<std::string>& paths);
void dropText(Window& window, const std::string& text);
// The window's drop handler runs just after the drop event; this runs it
// now, for tests that send their own QDropEvent.
void finishDrop();
// Enter and move, and the drag stays over the window.
void dragOver(Window& window, const std::vector<std::string>& paths);
// Enter and move without a drop, then leave.
void dragAcrossAndLeave(Window& window, const std::vector<std::string>& paths);

// The action that shows the menu item of that name in the window's menu bar
// (for a menu title, the action of its menu); nullptr when there is none.
QAction* menuAction(const Window& window, std::string_view itemName);
// Opens and closes the menu of a title item, as the user does when looking
// into it: its auto-enabled items become enabled.
void openMenu(Window& window, std::string_view titleName);
// Triggers the item's action as the user's choice does. False, and nothing
// happens, when the item is missing, hidden or disabled.
bool chooseMenuCommand(Window& window, std::string_view itemName);

// Sends a key press and its release to the control's widget, as typed while
// it has the focus: `qtKey` is a Qt::Key, `text` what the key types.
void pressKey(Control& control, int qtKey, std::string_view text = {});
// Presses and releases the left mouse button in the middle of the control.
void click(Control& control);

// A dark desktop palette like those of the common desktops' dark themes:
// light text on dark grey, for trying the program in dark mode.
QPalette darkPalette();

} // namespace testing
} // namespace fw
