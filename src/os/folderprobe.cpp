// Folder existence and write probe on POSIX calls, so that each test costs one system call
// (or three for the probe) and the tick stays cheap.
#include "os/folderprobe.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A NUL inside the text would silently cut the name short for the C library.
bool encodable(const QByteArray &name)
{
    return !name.contains('\0');
}

} // namespace

bool DirectoryExists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!encodable(name))
        return false;
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return !os::statErrorMeansMissing(errno);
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

bool statErrorMeansMissing(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return true;
    default:
        return false;
    }
}

QString probePath(const QString &folder)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QStringLiteral("chk.tmp");
}

bool probeWritable(const QString &folder)
{
    const QByteArray name = QFile::encodeName(probePath(folder));
    if (!encodable(name))
        return false;
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    // Only reached when this call created the file, so the entry removed is our own.
    ::unlink(name.constData());
    return true;
}

} // namespace os
