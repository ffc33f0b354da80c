// Loaded with LD_PRELOAD into the probe tool: stands for a file system without unnamed files
// (O_TMPFILE answers EOPNOTSUPP, or the error BRIM_SHIM_TMPFILE_ERRNO names) and, with BRIM_SHIM_KEEP_FILES
// set, for a folder that keeps what is created in it (unlink answers EPERM, as in an append-only folder).
// With BRIM_SHIM_STAT_ERRNO set to a number, stat() fails with that error.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

using open_fn = int (*)(const char *, int, ...);
using unlink_fn = int (*)(const char *);

int shimmedOpen(const char *name, const char *path, int flags, va_list args)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        mode = mode_t(va_arg(args, unsigned));
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        const char *error = getenv("BRIM_SHIM_TMPFILE_ERRNO");
        errno = error ? atoi(error) : EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<open_fn>(dlsym(RTLD_NEXT, name));
    return real(path, flags, mode);
}

// stat() fails with the error set, or is let through to the C library.
template <typename Info>
int shimmedStat(const char *name, const char *path, Info *info)
{
    if (const char *error = getenv("BRIM_SHIM_STAT_ERRNO")) {
        errno = atoi(error);
        return -1;
    }
    using stat_fn = int (*)(const char *, Info *);
    const auto real = reinterpret_cast<stat_fn>(dlsym(RTLD_NEXT, name));
    return real(path, info);
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = shimmedOpen("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = shimmedOpen("open64", path, flags, args);
    va_end(args);
    return fd;
}

int unlink(const char *path)
{
    if (getenv("BRIM_SHIM_KEEP_FILES")) {
        errno = EPERM;
        return -1;
    }
    const auto real = reinterpret_cast<unlink_fn>(dlsym(RTLD_NEXT, "unlink"));
    return real(path);
}

int stat(const char *path, struct stat *info)
{
    return shimmedStat("stat", path, info);
}

int stat64(const char *path, struct stat64 *info)
{
    return shimmedStat("stat64", path, info);
}

} // extern "C"
