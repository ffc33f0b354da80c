// The save on plain POSIX calls, each result checked: the new text goes to an unnamed file where
// the file system offers one, so that a process killed half-way leaves no file behind; with a
// backup, one exchange of two names puts the new file under "config.ini" and the previous one
// under the backup name, so "config.ini" is never missing.
#include "os/savefile.h"

#include "os/unnamedfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t newFileMode = 0666;

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a link at path leads to, links in a row followed, also when the last one leads nowhere;
// path itself when it is no link or the links go round in a circle.
std::string followLinks(const std::string &path)
{
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        char target[4096];
        const ssize_t size = ::readlink(current.c_str(), target, sizeof target);
        if (size < 0)
            return current;
        if (static_cast<size_t>(size) == sizeof target)
            return path;
        const std::string next(target, static_cast<size_t>(size));
        current = next.front() == '/' ? next : folderOf(current) + '/' + next;
    }
    return path;
}

bool syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

std::string randomName(const std::string &beside)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = beside + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
    return name;
}

// A new file being written: unnamed until it is linked in, or under a temporary name beside its
// destination where the file system offers no unnamed files.
struct NewFile {
    int fd = -1;
    std::string temporary;

    NewFile() = default;
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    ~NewFile() { discard(); }

    // Opens the file unnamed in the folder of destination.
    bool openUnnamed(const std::string &destination)
    {
        fd = os::openUnnamedFile(folderOf(destination).c_str(), newFileMode);
        return fd >= 0;
    }

    // Opens the file under a new temporary name beside destination.
    bool openNamed(const std::string &destination)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = randomName(destination);
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
            if (fd >= 0) {
                temporary = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool unnamed() const { return temporary.empty(); }

    bool fill(const QByteArray &bytes) { return writeAll(fd, bytes) && ::fdatasync(fd) == 0; }

    // Gives the unnamed file the name, which must be free.
    bool linkAs(const std::string &name) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    // Gives the unnamed file a temporary name beside destination.
    bool linkAsTemporary(const std::string &destination)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = randomName(destination);
            if (linkAs(name)) {
                temporary = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Closes the written file; a failure here can stand for a write that did not reach the disk.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

    // After a failure: the temporary name goes, the descriptor closes.
    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        temporary.clear();
    }

    // The temporary name now stands under another name and is no longer ours.
    void renamed() { temporary.clear(); }
};

bool linkRefused(int error)
{
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS;
}

// A copy of a file's bytes under a new name, for file systems that refuse a second name.
bool copyFile(const std::string &from, const std::string &to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        if (!writeAll(out, QByteArray::fromRawData(buffer, got))) {
            copied = false;
            break;
        }
    }
    copied = copied && ::fdatasync(out) == 0;
    copied = ::close(out) == 0 && copied;
    copied = ::close(in) == 0 && copied;
    if (!copied)
        ::unlink(to.c_str());
    return copied;
}

bool exchangeNames(const std::string &a, const std::string &b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// The answers of an exchange where the file system cannot exchange two names.
bool exchangeRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Where the file system cannot exchange two names or offers no unnamed file: the backup is made
// first, as a second name of the previous file (a copy where links are refused), then the new
// file is renamed over path.
bool saveBackupFirst(const std::string &path, const std::string &backup, const QByteArray &bytes)
{
    NewFile file;
    if (!file.openNamed(path) || !file.fill(bytes) || !file.close())
        return false;
    if (::link(path.c_str(), backup.c_str()) != 0 && (!linkRefused(errno) || !copyFile(path, backup)))
        return false;
    if (::rename(file.temporary.c_str(), path.c_str()) != 0) {
        ::unlink(backup.c_str());
        return false;
    }
    file.renamed();
    if (!syncFolder(folderOf(path))) {
        ::rename(backup.c_str(), path.c_str());
        return false;
    }
    return true;
}

// The new file takes the backup name, then the two names change places in one step.
bool saveExchanging(const std::string &path, const std::string &backup, const QByteArray &bytes)
{
    NewFile file;
    if (!file.openUnnamed(path))
        return os::unnamedFilesRefused(errno) && saveBackupFirst(path, backup, bytes);
    if (!file.fill(bytes) || !file.linkAs(backup))
        return false;
    if (!file.close()) {
        ::unlink(backup.c_str());
        return false;
    }
    if (!exchangeNames(backup, path)) {
        const bool refused = exchangeRefused(errno);
        return ::unlink(backup.c_str()) == 0 && refused && saveBackupFirst(path, backup, bytes);
    }
    if (!syncFolder(folderOf(path))) {
        if (exchangeNames(backup, path))
            ::unlink(backup.c_str());
        return false;
    }
    return true;
}

// No backup: the file a link leads to is replaced, as the link's owner meant, or created; an
// existing file changes places with the new one, so a failure after that can still undo it.
bool saveWithoutBackup(const std::string &path, const QByteArray &bytes)
{
    const std::string destination = followLinks(path);
    struct stat info;
    const bool existed = ::stat(destination.c_str(), &info) == 0;
    // A rename would replace a read-only file, as root too: no write bit stands for the
    // read-only attribute. A pipe or a device is neither written into nor replaced.
    if (existed
        && (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 || ::access(destination.c_str(), W_OK) != 0))
        return false;

    NewFile file;
    if (!(file.openUnnamed(destination) || (os::unnamedFilesRefused(errno) && file.openNamed(destination)))
        || (existed && ::fchmod(file.fd, info.st_mode & 07777) != 0) || !file.fill(bytes))
        return false;
    if (!existed && file.unnamed()) {
        if (!file.linkAs(destination))
            return false;
        if (!file.close() || !syncFolder(folderOf(destination))) {
            ::unlink(destination.c_str());
            return false;
        }
        return true;
    }
    if ((file.unnamed() && !file.linkAsTemporary(destination)) || !file.close())
        return false;
    if (existed && exchangeNames(file.temporary, destination)) {
        // The temporary name now holds the replaced file, until the folder is on disk.
        if (!syncFolder(folderOf(destination))) {
            if (!exchangeNames(file.temporary, destination))
                file.renamed();
            return false;
        }
        // Should this fail, the replaced bytes stay under the temporary name: the new ones stand.
        ::unlink(file.temporary.c_str());
        file.renamed();
        return true;
    }
    if (existed && !exchangeRefused(errno))
        return false;
    if (::rename(file.temporary.c_str(), destination.c_str()) != 0)
        return false;
    file.renamed();
    if (!syncFolder(folderOf(destination))) {
        // Where names cannot be exchanged the replaced file is gone by now.
        if (!existed)
            ::unlink(destination.c_str());
        return false;
    }
    return true;
}

} // namespace

namespace os {

bool saveWithBackup(const QString &path, const QString &backup, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray backupName = QFile::encodeName(backup);
    if (name.isEmpty() || name.contains('\0') || backupName.contains('\0'))
        return false;
    if (!backupName.isEmpty()) {
        struct stat info;
        if (::lstat(backupName.constData(), &info) != 0) {
            if (errno != ENOENT)
                return false;
            return saveExchanging(name.toStdString(), backupName.toStdString(), bytes);
        }
    }
    return saveWithoutBackup(name.toStdString(), bytes);
}

} // namespace os
