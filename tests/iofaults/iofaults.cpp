// Preloaded into a test's child process (LD_PRELOAD, see tests/iofaults.h):
// makes the system's sync, or a file's close, fail with EIO, as a failing
// disk, a disk that is full at write-back or a network file system over
// its quota does. Each call reads its fault from the environment, so that a
// test can switch it on and off:
//
//   KLANGPRESSE_FAILING_SYNC   fsync and fdatasync fail
//   KLANGPRESSE_NO_SYNC        fsync and fdatasync fail with EINVAL, as on
//                              a file system that cannot sync
//   KLANGPRESSE_FAILING_CLOSE  close fails, after releasing the descriptor
//                              as the system does
//
// Each holds "*" for every descriptor or a file's path for the descriptors
// open on that file only; unset or empty, the call does what it does.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool fails(const char* variable, int descriptor)
{
    const char* which = std::getenv(variable);
    if (which == nullptr || *which == '\0')
        return false;
    if (std::strcmp(which, "*") == 0)
        return true;
    char wanted[PATH_MAX];
    if (realpath(which, wanted) == nullptr)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char opened[PATH_MAX];
    const ssize_t length = readlink(link, opened, sizeof opened - 1);
    if (length < 0)
        return false;
    opened[length] = '\0';
    return std::strcmp(opened, wanted) == 0;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The system's sync, or the error of a sync fault that hits `descriptor`.
int syncUnlessFailing(int (*system)(int), int descriptor)
{
    if (fails("KLANGPRESSE_FAILING_SYNC", descriptor)) {
        errno = EIO;
        return -1;
    }
    if (fails("KLANGPRESSE_NO_SYNC", descriptor)) {
        errno = EINVAL;
        return -1;
    }
    return system(descriptor);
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

extern "C" int close(int descriptor)
{
    const bool failing = fails("KLANGPRESSE_FAILING_CLOSE", descriptor);
    static const auto system = next<int (*)(int)>("close");
    const int result = system(descriptor);
    if (failing && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}
