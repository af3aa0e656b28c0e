#include "messagebox.h"

#include "application.h"
#include "dialogseams.h"
#include "modalowner.h"
#include "qtbridge.h"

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
    const ModalOwner owner;
    QMessageBox box(owner.widget());
    const std::string& displayName = desktopIdentity().displayName;
    box.setWindowTitle(displayName.empty() ? QApplication::applicationDisplayName()
                                           : bridge::toQString(displayName));
    // File names reach this box: never let Qt take them for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(bridge::toQString(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace fw
