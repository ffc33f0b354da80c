// Folder existence and write probe on POSIX calls, so that each test costs one system call
// (or three for the probe) and the tick stays cheap.
#include "os/folderprobe.h"

#include "os/unnamedfile.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char probeName[] = "chk.tmp";

// A NUL inside the text would silently cut the name short for the C library.
bool encodable(const QByteArray &name)
{
    return !name.contains('\0');
}

// The answers of stat() that say the path names nothing.
bool statErrorMeansMissing(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return true;
    default: return false;
    }
}

// The name the write probe creates.
QString probePath(const QString &folder)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QLatin1String(probeName);
}

} // namespace

bool DirectoryExists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!encodable(name))
        return false;
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return !statErrorMeansMissing(errno);
    return S_ISDIR(info.st_mode);
}

bool FileExists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!encodable(name))
        return false;
    struct stat info;
    return ::stat(name.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

namespace os {

bool probeWritable(const QString &folder)
{
    const QString path = probePath(folder);
    const QByteArray name = QFile::encodeName(path);
    if (!encodable(name))
        return false;
    // A "chk.tmp" already there, of whatever kind, makes the folder unwritable and is left alone.
    struct stat info;
    if (::lstat(name.constData(), &info) == 0)
        return false;

    // An unnamed file leaves nothing behind, also when the program is killed meanwhile.
    const QByteArray directory = QFile::encodeName(path.chopped(int(std::strlen(probeName))));
    const int unnamed = os::openUnnamedFile(directory.constData(), 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        return true;
    }
    // Only a file system without unnamed files is probed by name; any other refusal stands.
    if (!os::unnamedFilesRefused(errno))
        return false;

    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    // Only reached when this call created the file, so the entry removed is our own. A folder
    // that keeps it (append-only, some network shares) would turn yellow at the next tick
    // anyway; it fails now.
    return ::unlink(name.constData()) == 0;
}

} // namespace os
