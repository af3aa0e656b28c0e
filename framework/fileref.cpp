#include "fileref.h"

#include "errorreport.h"
#include "qtbridge.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace fw {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, const QString& reason)
{
    throw PlatformError(what + " \"" + path + "\": " + bridge::toStdString(reason));
}

} // namespace

FileRef::FileRef(std::string path) : path_(std::move(path)) {}

std::string FileRef::name() const
{
    return bridge::toStdString(QFileInfo(bridge::toQString(path_)).fileName());
}

std::uint64_t FileRef::length() const
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path_), error);
    if (error)
        throw PlatformError("cannot get the length of \"" + path_ + "\": " + error.message());
    return static_cast<std::uint64_t>(size);
}

std::string FileRef::readAll() const
{
    QFile file(bridge::toQString(path_));
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot open", path_, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("cannot read", path_, file.errorString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void FileRef::writeAll(std::string_view bytes) const
{
    // QSaveFile writes into a temporary file beside the target and renames it
    // only when everything is written: a failure leaves an existing file as
    // it was.
    QSaveFile file(bridge::toQString(path_));
    if (!file.open(QIODevice::WriteOnly))
        fail("cannot create", path_, file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail("cannot write", path_, reason);
    }
    if (!file.commit())
        fail("cannot write", path_, file.errorString());
}

} // namespace fw
