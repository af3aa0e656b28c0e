#include "fileref.h"

#include "descriptor.h"
#include "errorreport.h"
#include "fileaccess.h"
#include "fileseams.h"
#include "qtbridge.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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

// A path as the user reads it: its bytes taken for UTF-8, where a byte
// that is not becomes U+FFFD.
std::string readable(std::string_view path)
{
    return bridge::toStdString(bridge::toQString(path));
}

[[noreturn]] void fail(const std::string& what, const std::string& path, const QString& reason)
{
    throw PlatformError(what + " \"" + readable(path) + "\": " + bridge::toStdString(reason));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// How many symbolic links a name may pass through, as the system allows
// (its MAXSYMLINKS); one more fails with ELOOP.
constexpr int kMaxLinkDepth = 40;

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

// Asks the system to put what a descriptor's file holds on its disk and
// says whether it did. Until then a write has only reached memory: a full
// disk, an exceeded quota or a failing device (ENOSPC, EDQUOT, EIO) may
// still turn it down, and on a network file system that is often the only
// place it shows. Leaves the system's reason in `reason` when it did not.
bool synced(int descriptor, QString& reason)
{
    // EINVAL: a file system that offers no sync at all; what it took is
    // all it promises.
    if (::fsync(descriptor) == 0 || errno == EINVAL)
        return true;
    reason = systemReason(errno);
    return false;
}

bool synced(QFileDevice& file, QString& reason)
{
    return synced(file.handle(), reason);
}

// A path cut at its last slash: the folder part ("." for none) and the name.
struct PathParts {
    std::string folder;
    std::string name;
};

PathParts partsOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file that `path` names as the system reads it. Qt reads ".." as
// text, so that to it "via/../c/x" is "c/x"; the system reads ".." from the
// folder that "via" really is, which is another one where "via" is a
// symbolic link. The save writes, renames and syncs in the real folder of
// the file that the system would open. A symbolic link stays a link: the
// file it leads to is written, and made where it does not exist yet.
// Throws PlatformError with the path and the system's reason where the
// name leads nowhere, as through a folder that does not exist or a chain of
// links deeper than the system follows.
std::string systemPathOf(const std::string& path)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        const PathParts parts = partsOf(current);
        // A name that is a folder: the save's own open says why not.
        if (parts.name.empty() || parts.name == "." || parts.name == "..")
            return current;
        char realFolder[PATH_MAX];
        if (::realpath(parts.folder.c_str(), realFolder) == nullptr)
            fail("cannot create", path, systemReason(errno));
        const std::string folder(realFolder);
        const std::string file = (folder == "/" ? "" : folder) + "/" + parts.name;
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return file;
        if (links == kMaxLinkDepth)
            fail("cannot create", path, systemReason(ELOOP));
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(file, error).native();
        if (error)
            fail("cannot create", path, QString::fromStdString(error.message()));
        // A relative target is read from the link's own real folder.
        current = target.starts_with('/') ? target : folder + "/" + target;
    }
}

// Asks the system to put the new name of `newFile` in `folder` on its
// disk: until then it lives only in memory, and a power cut leaves the old
// file, or none. A folder that this user may write but not read (a drop
// box) cannot be opened to be synced; the whole file system is synced
// through the new file instead, which takes the name along. Leaves the
// system's reason in `reason` when the name did not reach the disk.
bool nameSynced(const std::string& folder, int newFile, QString& reason)
{
    const Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.isOpen())
        return synced(opened.get(), reason);
    if (errno == EACCES && ::syncfs(newFile) == 0)
        return true;
    reason = systemReason(errno);
    return false;
}

// Makes an open file hold exactly `bytes`, for now in memory.
bool rewrite(QFile& file, const QByteArray& bytes)
{
    return file.seek(0) && writeWhole(file, bytes.constData(), bytes.size()) && file.resize(bytes.size());
}

// Makes an open file hold exactly `bytes`, on its disk; `reason` says why not.
bool replaceContent(QFile& file, const QByteArray& bytes, QString& reason)
{
    if (rewrite(file, bytes))
        return synced(file, reason);
    reason = file.errorString();
    return false;
}

// Whether an open file holds exactly `expected`, as read back from it.
bool holdsExactly(QFile& file, const QByteArray& expected)
{
    return file.seek(0) && file.readAll() == expected && file.error() == QFileDevice::NoError;
}

// Writes back what a file held before a failed rewrite; says whether it
// holds that again. What the file holds decides, not what the calls said:
// a write that a full disk turned down may have changed nothing, and a cut
// to length that failed may have had nothing left to cut. Its sync is asked
// for but not waited on: the disk that turned the new content down may
// well turn this down too, and what the file holds now is what the user
// will find.
bool putBack(QFile& file, const QByteArray& old)
{
    if (holdsExactly(file, old))
        return true;
    (void)rewrite(file, old);
    QString ignored;
    synced(file, ignored);
    return holdsExactly(file, old);
}

// Ends a failed rewrite, saying so when the file was left damaged.
[[noreturn]] void failRewrite(const std::string& path, const QString& reason, bool oldContentBack)
{
    fail("cannot write", path,
         oldContentBack ? reason : reason + QStringLiteral("; its old content could not be put back"));
}

// Rewrites an existing file where it is. Its old content is held until the
// new content is on the disk and the file is closed, and is written back
// when anything before that fails, so that a failure the system reports
// leaves the file as it was. `shown` is the path that messages name.
void writeInPlace(const QString& path, const std::string& shown, std::string_view bytes)
{
    QFile file(path);
    constexpr QIODevice::OpenMode kExistingForUpdate =
        // Unbuffered: a failure shows at the write that meets it, not at close.
        QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (!file.open(kExistingForUpdate))
        fail("cannot create", shown, file.errorString());
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("cannot create", shown, file.errorString());

    QString reason;
    if (!replaceContent(file, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), reason))
        failRewrite(shown, reason, putBack(file, old));
    // A network file system may say only at the close that the data was
    // not taken.
    file.close();
    if (file.error() == QFileDevice::NoError)
        return;
    reason = file.errorString();
    failRewrite(shown, reason, file.open(kExistingForUpdate) && putBack(file, old));
}

} // namespace

FileRef::FileRef(std::string path) : path_(std::move(path)) {}

std::string FileRef::name() const
{
    return readable(std::filesystem::path(path_).filename().native());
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
        throw PlatformError("cannot get the length of \"" + readable(path_) + "\": " + error.message());
    return static_cast<std::uint64_t>(size);
}

std::string FileRef::readAtMost(std::size_t maxBytes) const
{
    // By the path's own bytes: a QFile would take them through a QString,
    // which cannot hold a name that is not UTF-8.
    const Descriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        fail("cannot open", path_, systemReason(errno));
    // Read until the file ends, not as far as its length says: the length
    // of a file in /proc, or of one that is still written, is not its end.
    // Whole pieces are asked for even near the limit, as some files of the
    // system answer only reads of a size they accept.
    std::string bytes;
    std::vector<char> piece(kReadPiece);
    while (bytes.size() < maxBytes) {
        const ssize_t got = ::read(file.get(), piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail("cannot read", path_, systemReason(errno));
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
    // QSaveFile resolves symbolic links as text; it is handed the file the
    // system would open, so that its temporary file, its rename and the
    // folder synced below are all in that file's real folder.
    const std::string target = systemPathOf(path_);
    // QSaveFile writes into a temporary file beside the target and renames it
    // only when everything is written: a failure leaves an existing file as
    // it was, and a reader of the old file keeps what it has.
    QSaveFile file(QFile::decodeName(target.c_str()));
    // Unbuffered: a failure shows at the write that meets it, with its reason.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    int systemError = errno;
    if (opened) {
        QString reason;
        const bool written = writeWhole(file, bytes.data(), static_cast<qint64>(bytes.size()));
        if (!written)
            reason = file.errorString();
        // A new file in the old one's place must let in whom the old one
        // did, and no one else: it is given that after its data, as a write
        // takes away a file's capabilities, and before the sync, which puts
        // both on the disk. Where it cannot be given all of it, the old file
        // is rewritten where it is, and keeps all of it.
        const std::error_code refused = written ? giveAccessOf(target, file.handle()) : std::error_code();
        if (refused) {
            file.cancelWriting();
            if (!mayRewriteInPlace(file.fileName()))
                fail("cannot write", path_, systemReason(refused.value()));
            writeInPlace(file.fileName(), path_, bytes);
            return;
        }
        // QSaveFile syncs before the rename but ignores what the system says
        // of it: the new file is synced here, so that one the system did not
        // take never replaces the old.
        if (!written || !synced(file, reason)) {
            file.cancelWriting();
            fail("cannot write", path_, reason);
        }
        // The commit closes the file; a folder that cannot be synced has its
        // new name put on the disk through it.
        const Descriptor newFile(::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0));
        if (!newFile.isOpen()) {
            reason = systemReason(errno);
            file.cancelWriting();
            fail("cannot write", path_, reason);
        }
        if (file.commit()) {
            if (!nameSynced(partsOf(target).folder, newFile.get(), reason))
                fail("cannot write", path_, reason);
            return;
        }
        systemError = errno;
    }
    // The temporary file could not be made, or not renamed to the file's
    // name. QSaveFile keeps no reason of a failed rename ("Unknown error");
    // the system's is still in errno.
    // QSaveFile's own fallback would truncate the file and leave it half
    // written on a failure; writeInPlace() puts the old content back.
    if (mayRewriteInPlace(file.fileName())) {
        writeInPlace(file.fileName(), path_, bytes);
        return;
    }
    QString reason = file.errorString();
    if (reason == QFile().errorString() && systemError != 0)
        reason = systemReason(systemError);
    fail(opened ? "cannot write" : "cannot create", path_, reason);
}

} // namespace fw
