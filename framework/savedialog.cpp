#include "savedialog.h"

#include "dialogseams.h"
#include "modalowner.h"
#include "qtbridge.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

namespace fw {

namespace seams {
SaveDialogHandler& saveDialogHandler()
{
    static SaveDialogHandler handler;
    return handler;
}

ReplaceQuestionHandler& replaceQuestionHandler()
{
    static ReplaceQuestionHandler handler;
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
    // The dialog would ask about the name before the extension is added
    // (GTK's always; Qt's own where the name ends in a point), which is not
    // the file that gets written: mayReplace() asks about that one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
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

std::optional<QString> chooseName(const SaveDialog& request)
{
    if (const auto& handler = seams::saveDialogHandler()) {
        const auto replacement = handler;
        if (std::optional<std::string> path = replacement(request))
            return bridge::toQString(*path);
        return std::nullopt;
    }
    return askUser(request);
}

// True when nothing is at `path` that a save would replace, or when the user
// has said yes to replacing it. Qt's own question in its own words: Qt's
// translations, loaded at start-up, give it in the user's language.
bool mayReplace(const QString& path, const SaveDialog& request)
{
    const QFileInfo file(path);
    // A folder is never replaced: the write refuses it and says so.
    if (!file.exists() || file.isDir())
        return true;
    const QString question =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName());
    if (const auto& handler = seams::replaceQuestionHandler()) {
        const auto replacement = handler;
        return replacement(bridge::toStdString(question));
    }
    const ModalOwner owner;
    QMessageBox box(QMessageBox::Warning, bridge::toQString(request.title), question,
                    QMessageBox::Yes | QMessageBox::No, owner.widget());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

std::optional<FileRef> SaveDialog::showModal() const
{
    const QString extensionFilter = bridge::toQString(filter);
    SaveDialog request = *this;
    for (;;) {
        const std::optional<QString> chosen = chooseName(request);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        const QString path = withExtension(*chosen, extensionFilter);
        if (mayReplace(path, request))
            return FileRef(QFile::encodeName(path).toStdString());
        // "No": the dialog again, as the user left it, for another name.
        const QFileInfo typed(*chosen);
        request.initialFolder = bridge::toStdString(typed.absolutePath());
        request.suggestedName = bridge::toStdString(typed.fileName());
    }
}

std::string documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return bridge::toStdString(folder);
}

} // namespace fw
