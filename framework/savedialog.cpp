#include "savedialog.h"

#include "dialogseams.h"
#include "modalowner.h"
#include "qtbridge.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace fw {

namespace seams {
SaveDialogHandler& saveDialogHandler()
{
    static SaveDialogHandler handler;
    return handler;
}
} // namespace seams

namespace {

// The first extension of a filter text such as "Untitled (*.bin *.dat)",
// without its point; empty when the filter names none.
QString firstExtension(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;)]+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A name typed without an extension gets the filter's first one.
QString withExtension(const QString& path, const QString& filter)
{
    const QString extension = firstExtension(filter);
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

std::optional<QString> askUser(const SaveDialog& request)
{
    // Owned by the program's window, like the message boxes.
    const ModalOwner owner;
    QFileDialog dialog(owner.widget(), bridge::toQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString filter = bridge::toQString(request.filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(firstExtension(filter));
    dialog.setDirectory(bridge::toQString(request.initialFolder));
    dialog.selectFile(bridge::toQString(request.suggestedName));
    // Qt's dialog has no place for a message; the prompt labels the name
    // field, where it tells what is saved. Native dialogs may ignore it.
    if (!request.prompt.empty())
        dialog.setLabelText(QFileDialog::FileName, bridge::toQString(request.prompt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<FileRef> SaveDialog::showModal() const
{
    std::optional<QString> chosen;
    if (const auto& handler = seams::saveDialogHandler()) {
        const auto replacement = handler;
        if (std::optional<std::string> path = replacement(*this))
            chosen = bridge::toQString(*path);
    } else {
        chosen = askUser(*this);
    }
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return FileRef(bridge::toStdString(withExtension(*chosen, bridge::toQString(filter))));
}

std::string documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return bridge::toStdString(folder);
}

} // namespace fw
