#include "messagebox.h"

#include "application.h"
#include "dialogseams.h"
#include "qtbridge.h"
#include "window.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>

namespace fw {

namespace seams {
MessageBoxHandler& messageBoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}
} // namespace seams

void messageBox(std::string_view text)
{
    if (const auto& handler = seams::messageBoxHandler()) {
        // A copy: the handler may replace itself while it runs.
        const auto replacement = handler;
        replacement(std::string(text));
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No widgets without an application object; the text still reaches
        // the user.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    // Owned by the program's window, not by whatever is active: during a
    // drop from another program nothing of ours is, and an unowned box hands
    // the keyboard back to that program when it closes.
    Window* owner = Window::raisingWindow();
    QMessageBox box(owner ? owner->widget() : QApplication::activeWindow());
    const std::string& displayName = desktopIdentity().displayName;
    box.setWindowTitle(displayName.empty() ? QApplication::applicationDisplayName()
                                           : bridge::toQString(displayName));
    // File names reach this box: never let Qt take them for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(bridge::toQString(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (owner)
        owner->activate();
}

} // namespace fw
