#include "fileaccess.h"

#include "descriptor.h"

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// The reason of the call that failed last; a library that failed without
// leaving one is taken to have been refused.
std::error_code refusal()
{
    return {errno != 0 ? errno : EPERM, std::generic_category()};
}

// A descriptor of the original, to read who may use it. Any descriptor
// shows that alike, so a file that this user may write but not read (a
// write-only file) is opened for writing, which changes nothing in it.
// Opening blocks on nothing and takes no terminal.
int openToReadItsAccess(const std::string& path)
{
    constexpr int kQuietly = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int descriptor = ::open(path.c_str(), O_RDONLY | kQuietly);
    if (descriptor >= 0 || errno != EACCES)
        return descriptor;
    return ::open(path.c_str(), O_WRONLY | kQuietly);
}

} // namespace

std::error_code giveAccessOf(const std::string& original, int replacement)
{
    const Descriptor old(openToReadItsAccess(original));
    if (old.get() < 0)
        return errno == ENOENT ? std::error_code() : refusal();
    struct stat oldStatus {};
    struct stat newStatus {};
    if (::fstat(old.get(), &oldStatus) != 0 || ::fstat(replacement, &newStatus) != 0)
        return refusal();
    // The owner first: a change of owner takes away the set-user-ID and
    // set-group-ID bits and a file's capabilities, so what is given after
    // it stays. It is asked for only where it changes something, so that
    // where nothing needs to change, nothing can fail.
    const bool otherOwner = oldStatus.st_uid != newStatus.st_uid || oldStatus.st_gid != newStatus.st_gid;
    if (otherOwner && ::fchown(replacement, oldStatus.st_uid, oldStatus.st_gid) != 0)
        return refusal();
    // The attributes before the mode, which could take away the right to
    // write that the "user." ones need. The libraries name the files only
    // in messages, and print none without an error context; what failed is
    // in errno. attr_copy_fd leaves the access control list to
    // perm_copy_fd, which gives it with the mode.
    errno = 0;
    if (attr_copy_fd(original.c_str(), old.get(), original.c_str(), replacement, nullptr, nullptr) != 0)
        return refusal();
    errno = 0;
    if (perm_copy_fd(original.c_str(), old.get(), original.c_str(), replacement, nullptr) != 0)
        return refusal();
    return {};
}

} // namespace fw
