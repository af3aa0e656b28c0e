#include "fileref.h"

#include "errorreport.h"
#include "fileseams.h"
#include "qtbridge.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fw {

namespace seams {

std::map<std::string, std::uint64_t>& reportedLengths()
{
    static std::map<std::string, std::uint64_t> lengths;
    return lengths;
}

ReadObserver& readObserver()
{
    static ReadObserver observer;
    return observer;
}

} // namespace seams

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, const QString& reason)
{
    throw PlatformError(what + " \"" + path + "\": " + bridge::toStdString(reason));
}

// Reads in pieces of this size, so that a generous limit costs no more
// memory than the file holds, and a read never holds more than the limit
// and one piece.
constexpr std::size_t kReadPiece = 64 * 1024;

// True where an existing file may be rewritten in place: a plain file that
// this user may write. Only such a file is rewritten where the atomic save
// cannot be made (a folder that may not be written) or committed (any
// failed rename: a name too long for the temporary name beside it, a file
// that is a mount point), since a plain write may still succeed there. A
// new file, or one the user may not write, is not.
bool mayRewriteInPlace(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isWritable();
}

// A write that the system cut short is taken up again, so that the call
// that fails is one that says why.
bool writeWhole(QFileDevice& file, const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 now = file.write(data + written, size - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// Asks the system to put the file's data on its disk and says whether it
// did. Until then a write has only reached memory: a full disk, an exceeded
// quota or a failing device (ENOSPC, EDQUOT, EIO) may still turn it down,
// and on a network file system that is often the only place it shows.
// Leaves the system's reason in `reason` when it did not.
bool synced(QFileDevice& file, QString& reason)
{
    // EINVAL: a file system that offers no sync at all; what it took is
    // all it promises.
    if (::fsync(file.handle()) == 0 || errno == EINVAL)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Makes an open file hold exactly `bytes`, on its disk; `reason` says why not.
bool replaceContent(QFile& file, const QByteArray& bytes, QString& reason)
{
    if (file.seek(0) && writeWhole(file, bytes.constData(), bytes.size()) && file.resize(bytes.size()))
        return synced(file, reason);
    reason = file.errorString();
    return false;
}

// Writes back what a file held before a failed rewrite; a failure of that
// leaves nothing better to do.
void putBack(QFile& file, const QByteArray& old)
{
    QString ignored;
    replaceContent(file, old, ignored);
}

// Rewrites an existing file where it is. Its old content is held until the
// new content is on the disk and the file is closed, and is written back
// when anything before that fails, so that a failure the system reports
// leaves the file as it was.
void writeInPlace(const std::string& path, std::string_view bytes)
{
    QFile file(bridge::toQString(path));
    constexpr QIODevice::OpenMode kExistingForUpdate =
        // Unbuffered: a failure shows at the write that meets it, not at close.
        QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (!file.open(kExistingForUpdate))
        fail("cannot create", path, file.errorString());
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("cannot create", path, file.errorString());

    QString reason;
    if (!replaceContent(file, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), reason)) {
        putBack(file, old);
        fail("cannot write", path, reason);
    }
    // A network file system may say only at the close that the data was
    // not taken.
    file.close();
    if (file.error() == QFileDevice::NoError)
        return;
    reason = file.errorString();
    if (file.open(kExistingForUpdate))
        putBack(file, old);
    fail("cannot write", path, reason);
}

} // namespace

FileRef::FileRef(std::string path) : path_(std::move(path)) {}

std::string FileRef::name() const
{
    return bridge::toStdString(QFileInfo(bridge::toQString(path_)).fileName());
}

std::uint64_t FileRef::length() const
{
    if (const auto& faked = seams::reportedLengths(); !faked.empty()) {
        if (const auto found = faked.find(path_); found != faked.end())
            return found->second;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path_), error);
    if (error)
        throw PlatformError("cannot get the length of \"" + path_ + "\": " + error.message());
    return static_cast<std::uint64_t>(size);
}

std::string FileRef::readAtMost(std::size_t maxBytes) const
{
    QFile file(bridge::toQString(path_));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail("cannot open", path_, file.errorString());
    // Read until the file ends, not as far as its length says: the length
    // of a file in /proc, or of one that is still written, is not its end.
    // Whole pieces are asked for even near the limit, as some files of the
    // system answer only reads of a size they accept.
    std::string bytes;
    std::vector<char> piece(kReadPiece);
    while (bytes.size() < maxBytes) {
        const qint64 got = file.read(piece.data(), static_cast<qint64>(piece.size()));
        if (got < 0)
            fail("cannot read", path_, file.errorString());
        if (got == 0)
            break;
        bytes.append(piece.data(), std::min(static_cast<std::size_t>(got), maxBytes - bytes.size()));
    }
    if (const auto& observe = seams::readObserver())
        observe(path_, bytes.size());
    return bytes;
}

void FileRef::writeAll(std::string_view bytes) const
{
    // QSaveFile writes into a temporary file beside the target and renames it
    // only when everything is written: a failure leaves an existing file as
    // it was, and a reader of the old file keeps what it has.
    QSaveFile file(bridge::toQString(path_));
    // Unbuffered: a failure shows at the write that meets it, with its reason.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (opened) {
        QString reason;
        const bool written = writeWhole(file, bytes.data(), static_cast<qint64>(bytes.size()));
        if (!written)
            reason = file.errorString();
        // QSaveFile syncs before the rename but ignores what the system says
        // of it: the new file is synced here, so that one the system did not
        // take never replaces the old.
        if (!written || !synced(file, reason)) {
            file.cancelWriting();
            fail("cannot write", path_, reason);
        }
        if (file.commit())
            return;
    }
    // The temporary file could not be made, or not renamed to the file's
    // name. QSaveFile keeps no reason of a failed rename ("Unknown error");
    // the system's is still in errno.
    const int systemError = errno;
    // QSaveFile's own fallback would truncate the file and leave it half
    // written on a failure; writeInPlace() puts the old content back.
    if (mayRewriteInPlace(file.fileName())) {
        writeInPlace(path_, bytes);
        return;
    }
    QString reason = file.errorString();
    if (reason == QFile().errorString() && systemError != 0)
        reason = QString::fromLocal8Bit(std::strerror(systemError));
    fail(opened ? "cannot write" : "cannot create", path_, reason);
}

} // namespace fw
