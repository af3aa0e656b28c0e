/*
 * Lets tests drive the layer without a user. The setters store handlers in the dialog seams, so
 * message boxes, save dialogs and replace questions are answered by code instead of being shown,
 * and the recorder classes install such handlers when constructed and clear them when destroyed.
 * The other functions send synthetic Qt drag, drop, key, mouse and menu events straight to a
 * window's widgets with sendEvent, so each event is handled before the call returns. The seams are
 * process-wide: the recorder constructed last answers, and destroying any DialogRecorder resets
 * all three dialog handlers.
 */
#include "testing.h"

#include "control.h"
#include "dialogseams.h"
#include "fileseams.h"
#include "qtbridge.h"
#include "savedialog.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>
#include <QWidget>

namespace fw::testing {

// An empty function brings the real box back, since messageBox() uses the handler only when it is
// non-empty.
void setMessageBoxHandler(std::function<void(const std::string& text)> handler)
{
    seams::messageBoxHandler() = std::move(handler);
}

void setSaveDialogHandler(std::function<std::optional<std::string>(const SaveDialog& dialog)> handler)
{
    seams::saveDialogHandler() = std::move(handler);
}

void setReplaceQuestionHandler(std::function<bool(const std::string& question)> handler)
{
    seams::replaceQuestionHandler() = std::move(handler);
}

void resetDialogHandlers()
{
    seams::messageBoxHandler() = nullptr;
    seams::saveDialogHandler() = nullptr;
    seams::replaceQuestionHandler() = nullptr;
}

// Save dialogs are answered from saveTurns_, front first, and once it is empty every further
// dialog gets savePath_; an empty answer acts as a cancel, so SaveDialog::showModal() returns no
// file.
DialogRecorder::DialogRecorder(std::optional<std::string> savePath) : savePath_(std::move(savePath))
{
    setMessageBoxHandler([this](const std::string& text) { messages.push_back(text); });
    setSaveDialogHandler([this](const SaveDialog& dialog) {
        savePrompts.push_back(dialog.prompt);
        suggestedNames.push_back(dialog.suggestedName);
        if (saveTurns_.empty())
            return savePath_;
        std::optional<std::string> answer = std::move(saveTurns_.front());
        saveTurns_.pop_front();
        return answer;
    });
    // A false answer makes SaveDialog::showModal() call the save handler again, which takes the
    // next turn and records another prompt and suggested name.
    setReplaceQuestionHandler([this](const std::string& question) {
        replaceQuestions.push_back(question);
        return replace_;
    });
}

// Clears all three dialog handlers, including any set after this recorder.
DialogRecorder::~DialogRecorder() { resetDialogHandlers(); }

// Sets the entry for the path, replacing an earlier one; the destructor erases it whatever was set
// meanwhile.
ReportedLength::ReportedLength(std::string path, std::uint64_t length) : path_(std::move(path))
{
    seams::reportedLengths()[path_] = length;
}

ReportedLength::~ReportedLength() { seams::reportedLengths().erase(path_); }

ReadLog::ReadLog()
{
    // Each reported read is logged as its path and byte count.
    seams::readObserver() = [this](const std::string& path, std::size_t bytes) {
        reads_.push_back({path, bytes});
    };
}

ReadLog::~ReadLog() { seams::readObserver() = nullptr; }

void finishDrop()
{
    // Runs the queued slot calls already posted, such as those a drop handler queued, so their
    // effects are visible when the test checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

namespace {

std::unique_ptr<QMimeData> fileData(const std::vector<std::string>& paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // From the path's bytes, percent-encoded as a file manager sends them:
    // QUrl::fromLocalFile() takes a QString, which cannot hold a name that
    // is not UTF-8.
    for (const std::string& path : paths)
        urls.append(QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/")));
    mime->setUrls(urls);
    return mime;
}

// Enter, then move; true when the window took both, as a drop needs.
bool enterAndMove(QWidget* target, const QMimeData& mime)
{
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A window that refuses the enter gets neither a move nor a drop, as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

void deliverDrop(Window& window, const QMimeData& mime)
{
    QWidget* target = window.contentWidget();
    if (!enterAndMove(target, mime))
        return;
    QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    finishDrop();
}

} // namespace

void dropFiles(Window& window, const std::vector<std::string>& paths)
{
    // The mime data lives to the end of this statement, past the drop and finishDrop().
    deliverDrop(window, *fileData(paths));
}

void dropText(Window& window, const std::string& text)
{
    QMimeData mime;
    mime.setText(bridge::toQString(text));
    deliverDrop(window, mime);
}

void dragOver(Window& window, const std::vector<std::string>& paths)
{
    // No leave or drop follows, so the drag stays over the window.
    const auto mime = fileData(paths);
    enterAndMove(window.contentWidget(), *mime);
}

void dragAcrossAndLeave(Window& window, const std::vector<std::string>& paths)
{
    QWidget* target = window.contentWidget();
    const auto mime = fileData(paths);
    if (!enterAndMove(target, *mime))
        return;
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
}

QAction* menuAction(const Window& window, std::string_view itemName)
{
    // The QAction whose object name is the item's name, searched through every descendant of the
    // window's widget; nullptr when there is none.
    return window.widget()->findChild<QAction*>(bridge::toQString(itemName));
}

void openMenu(Window& window, std::string_view titleName)
{
    auto* menu = window.widget()->findChild<QMenu*>(bridge::toQString(titleName));
    if (!menu)
        return;
    // Shown, then hidden at once: showing emits the menu's aboutToShow signal, so what runs when a
    // menu opens runs, and no menu stays on screen.
    menu->popup(window.widget()->mapToGlobal(QPoint(0, 0)));
    menu->hide();
}

bool chooseMenuCommand(Window& window, std::string_view itemName)
{
    QAction* action = menuAction(window, itemName);
    // A command the user could not choose is refused, and nothing is triggered.
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void pressKey(Control& control, int qtKey, std::string_view text)
{
    // qtKey is a Qt::Key value and text is the characters it types, such as Qt::Key_A with "a".
    const auto key = static_cast<Qt::Key>(qtKey);
    const QString typed = bridge::toQString(text);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QApplication::sendEvent(control.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(control.widget(), &release);
}

void click(Control& control)
{
    QWidget* widget = control.widget();
    const QPointF middle = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The release names the left button as the one let go, with no buttons still held.
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xff, 0xff, 0xff);
    const QColor disabledText(0x80, 0x80, 0x80);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0x55, 0x55));
    palette.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
    palette.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, QColor(0x5a, 0xa8, 0xf0));
    // Set last because the calls above set every colour group; this replaces only the Disabled
    // group's text colours.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace fw::testing
