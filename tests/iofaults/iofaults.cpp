// Preloaded into a test's child process (LD_PRELOAD, see tests/iofaults.h):
// watches what a save does to one file, records it, and makes the system's
// calls fail as a failing disk, a full disk or a network file system over
// its quota does. Each call reads the environment anew, so that a test can
// switch a fault on and off:
//
//   KLANGPRESSE_IO_WATCH        the path of the file that a save writes
//   KLANGPRESSE_IO_RECORD       the file that each watched call is added
//                               to, a line each, in the order made
//   KLANGPRESSE_FAILING_SYNC    fsync and fdatasync fail with EIO
//   KLANGPRESSE_NO_SYNC         fsync and fdatasync fail with EINVAL, as on
//                               a file system that cannot sync
//   KLANGPRESSE_FAILING_SYNCFS  syncfs fails with EIO
//   KLANGPRESSE_FAILING_CLOSE   close fails with EIO, after releasing the
//                               descriptor as the system does
//   KLANGPRESSE_FAILING_WRITE   write fails with ENOSPC, having written
//                               nothing
//   KLANGPRESSE_FAILING_CUT     ftruncate fails with EIO, having cut nothing
//   KLANGPRESSE_FAILING_OPEN    open of a folder to be read (O_DIRECTORY)
//                               fails with EIO
//
// A fault names what it hits by its part in the save, as does the record:
// "file" (the watched file), "temporary" (any other file in its folder,
// such as the unnamed or the temporary file that a new content is written
// into), "folder" (the folder itself). The record's lines:
//
//   write ROLE, cut ROLE, sync ROLE,         a call on a descriptor of ROLE
//   syncfs ROLE, close ROLE
//   access ROLE                              an owner, a group, an access
//                                            control list or another
//                                            extended attribute given to a
//                                            descriptor of ROLE (fchown,
//                                            fsetxattr)
//   link temporary to file                   the file's name given to a
//   rename temporary to file                 temporary file
//   open folder                              only where a fault answered
//
// and a call that a fault answered ends with " -> " and the error's name.
// Closes of the folder are not recorded, as every listing of it makes one.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Write = ssize_t (*)(int, const void*, size_t);
using Close = int (*)(int);

Write systemWrite()
{
    static const auto system = next<Write>("write");
    return system;
}

Close systemClose()
{
    static const auto system = next<Close>("close");
    return system;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// `path` with its folder resolved, so that it compares with what the
// system says of a descriptor; the file itself need not exist.
std::string resolved(const std::string& path)
{
    char folder[PATH_MAX];
    if (realpath(folderOf(path).c_str(), folder) == nullptr)
        return path;
    const auto slash = path.rfind('/');
    return std::string(folder) + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

// What a path is to the save that writes the watched file; null: nothing.
const char* roleOf(std::string path)
{
    const char* watched = std::getenv("KLANGPRESSE_IO_WATCH");
    if (watched == nullptr || *watched == '\0')
        return nullptr;
    const std::string file = resolved(watched);
    const std::string folder = folderOf(file);
    // What the system says of a file that has no name (any more).
    constexpr char kDeleted[] = " (deleted)";
    if (path.size() > sizeof kDeleted - 1 && path.compare(path.size() - (sizeof kDeleted - 1), std::string::npos, kDeleted) == 0)
        path.resize(path.size() - (sizeof kDeleted - 1));
    if (path == file)
        return "file";
    if (path == folder)
        return "folder";
    if (folderOf(path) == folder)
        return "temporary";
    return nullptr;
}

std::string pathOfDescriptor(int descriptor)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char opened[PATH_MAX];
    const ssize_t length = readlink(link, opened, sizeof opened - 1);
    if (length < 0)
        return {};
    return std::string(opened, static_cast<std::size_t>(length));
}

const char* roleOfDescriptor(int descriptor)
{
    const char* watched = std::getenv("KLANGPRESSE_IO_WATCH");
    if (watched == nullptr || *watched == '\0')
        return nullptr;
    return roleOf(pathOfDescriptor(descriptor));
}

// A name as a link or a rename gives it: /proc/self/fd/N stands for the
// file open on N.
const char* roleOfName(const char* name)
{
    constexpr char kOpenFile[] = "/proc/self/fd/";
    if (std::strncmp(name, kOpenFile, sizeof kOpenFile - 1) == 0)
        return roleOfDescriptor(std::atoi(name + sizeof kOpenFile - 1));
    return name[0] == '/' ? roleOf(resolved(name)) : nullptr;
}

void record(const std::string& line)
{
    const char* path = std::getenv("KLANGPRESSE_IO_RECORD");
    if (path == nullptr || *path == '\0')
        return;
    const int descriptor = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    const std::string text = line + "\n";
    (void)systemWrite()(descriptor, text.data(), text.size());
    (void)systemClose()(descriptor);
}

// The error a fault of `variable` gives a call on a descriptor of `role`;
// 0 where none is set for it.
int faultOf(const char* variable, const char* role, int error)
{
    const char* which = std::getenv(variable);
    return which != nullptr && role != nullptr && std::strcmp(which, role) == 0 ? error : 0;
}

const char* nameOfError(int error)
{
    switch (error) {
    case EIO:
        return "EIO";
    case EINVAL:
        return "EINVAL";
    case ENOSPC:
        return "ENOSPC";
    default:
        return "?";
    }
}

void recordCall(const char* call, const char* role, int fault)
{
    std::string line = std::string(call) + " " + role;
    if (fault != 0)
        line += std::string(" -> ") + nameOfError(fault);
    record(line);
}

// A fault that a call can meet: the library's variable for it, and the
// error it gives.
struct PossibleFault {
    const char* variable;
    int error;
};

// Records `call` on `descriptor` where that is one of the watched save's,
// and says which error the first of `faults` set for its role gives it;
// 0 where none, with errno as it was, so that the call goes to the system.
int faultOfCall(const char* call, int descriptor, std::initializer_list<PossibleFault> faults = {})
{
    const int error = errno;
    const char* role = roleOfDescriptor(descriptor);
    int fault = 0;
    for (const PossibleFault& possible : faults) {
        if (fault == 0)
            fault = faultOf(possible.variable, role, possible.error);
    }
    if (role != nullptr)
        recordCall(call, role, fault);
    errno = error;
    return fault;
}

// Fails a call with `fault`, or makes it where there is none.
template <typename Call>
auto unlessFailing(int fault, Call&& call) -> decltype(call())
{
    if (fault != 0) {
        errno = fault;
        return -1;
    }
    return call();
}

int syncUnlessFailing(int (*system)(int), int descriptor)
{
    const int fault = faultOfCall("sync", descriptor,
                                  {{"KLANGPRESSE_FAILING_SYNC", EIO}, {"KLANGPRESSE_NO_SYNC", EINVAL}});
    return unlessFailing(fault, [&] { return system(descriptor); });
}

// Records a name that a link or a rename gave the watched file.
void recordNaming(const char* call, const char* from, const char* to, int result)
{
    const int error = errno;
    const char* source = roleOfName(from);
    const char* target = roleOfName(to);
    if (result == 0 && source != nullptr && target != nullptr && std::strcmp(target, "file") == 0)
        record(std::string(call) + " " + source + " to " + target);
    errno = error;
}

} // namespace

extern "C" int fsync(int descriptor)
{
    static const auto system = next<int (*)(int)>("fsync");
    return syncUnlessFailing(system, descriptor);
}

extern "C" int fdatasync(int descriptor)
{
    static const auto system = next<int (*)(int)>("fdatasync");
    return syncUnlessFailing(system, descriptor);
}

extern "C" ssize_t write(int descriptor, const void* data, size_t size)
{
    const int fault = faultOfCall("write", descriptor, {{"KLANGPRESSE_FAILING_WRITE", ENOSPC}});
    return unlessFailing(fault, [&] { return systemWrite()(descriptor, data, size); });
}

template <typename Length>
int cutUnlessFailing(int (*system)(int, Length), int descriptor, Length length)
{
    const int fault = faultOfCall("cut", descriptor, {{"KLANGPRESSE_FAILING_CUT", EIO}});
    return unlessFailing(fault, [&] { return system(descriptor, length); });
}

extern "C" int ftruncate(int descriptor, off_t length)
{
    static const auto system = next<int (*)(int, off_t)>("ftruncate");
    return cutUnlessFailing(system, descriptor, length);
}

extern "C" int ftruncate64(int descriptor, off64_t length)
{
    static const auto system = next<int (*)(int, off64_t)>("ftruncate64");
    return cutUnlessFailing(system, descriptor, length);
}

extern "C" int syncfs(int descriptor)
{
    static const auto system = next<int (*)(int)>("syncfs");
    const int fault = faultOfCall("syncfs", descriptor, {{"KLANGPRESSE_FAILING_SYNCFS", EIO}});
    return unlessFailing(fault, [&] { return system(descriptor); });
}

// The open of a folder to list or sync it; a temporary file made in the
// folder (O_TMPFILE, which holds O_DIRECTORY) is not one.
template <typename Open>
int openUnlessFailing(Open system, const char* path, int flags, mode_t mode)
{
    const bool folderToRead = (flags & O_DIRECTORY) != 0 && (flags & O_TMPFILE) != O_TMPFILE;
    if (folderToRead && path != nullptr && path[0] == '/') {
        const int error = errno;
        const char* role = roleOf(path);
        if (role != nullptr && std::strcmp(role, "folder") == 0) {
            if (const int fault = faultOf("KLANGPRESSE_FAILING_OPEN", role, EIO); fault != 0) {
                recordCall("open", role, fault);
                errno = fault;
                return -1;
            }
        }
        errno = error;
    }
    return system(path, flags, mode);
}

// The mode is there only where the flags make a file.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto system = next<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openUnlessFailing(system, path, flags, mode);
}

// The same call where files may be large, which they always may on a
// 64-bit system.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

extern "C" int fchown(int descriptor, uid_t owner, gid_t group)
{
    static const auto system = next<int (*)(int, uid_t, gid_t)>("fchown");
    faultOfCall("access", descriptor);
    return system(descriptor, owner, group);
}

extern "C" int fsetxattr(int descriptor, const char* name, const void* value, size_t size, int flags)
{
    static const auto system = next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    faultOfCall("access", descriptor);
    return system(descriptor, name, value, size, flags);
}

extern "C" int close(int descriptor)
{
    const char* role = roleOfDescriptor(descriptor);
    if (role != nullptr && std::strcmp(role, "folder") == 0)
        role = nullptr;
    const int fault = faultOf("KLANGPRESSE_FAILING_CLOSE", role, EIO);
    if (role != nullptr)
        recordCall("close", role, fault);
    const int result = systemClose()(descriptor);
    if (fault != 0 && result == 0) {
        errno = fault;
        return -1;
    }
    return result;
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static const auto system = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int result = system(fromFolder, from, toFolder, to, flags);
    recordNaming("link", from, to, result);
    return result;
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto system = next<int (*)(const char*, const char*)>("rename");
    const int result = system(from, to);
    recordNaming("rename", from, to, result);
    return result;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto system = next<int (*)(int, const char*, int, const char*)>("renameat");
    const int result = system(fromFolder, from, toFolder, to);
    recordNaming("rename", from, to, result);
    return result;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    static const auto system = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int result = system(fromFolder, from, toFolder, to, flags);
    recordNaming("rename", from, to, result);
    return result;
}
