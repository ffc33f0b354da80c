// One stat, one non-blocking open, one fstat and reads up to the reported size.
#include "os/readfile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

[[noreturn]] void fail(int error)
{
    throw ReadFileError(ReadFileError::Kind::System, error);
}

void refuseUnlessRegular(const struct stat &info, qint64 maxSize)
{
    if (!S_ISREG(info.st_mode))
        throw ReadFileError(ReadFileError::Kind::NotRegular, 0);
    if (info.st_size > maxSize)
        throw ReadFileError(ReadFileError::Kind::TooLarge, 0);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

ReadFileError::ReadFileError(Kind kind, int systemError)
    : std::runtime_error(kind == Kind::System       ? std::strerror(systemError)
                         : kind == Kind::NotRegular ? "not a regular file"
                                                    : "file too large"),
      m_kind(kind), m_systemError(systemError)
{}

QByteArray readRegularFile(const QString &path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        fail(EINVAL);
    // A device may act on being opened and a writer blocked on a pipe would be let go: such
    // names are not even opened.
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        fail(errno);
    refuseUnlessRegular(info, maxSize);

    // Non-blocking, so a pipe put in the file's place since the test above cannot hold the
    // start-up; checked again on what was opened.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        fail(errno);
    if (::fstat(fd.get(), &info) != 0)
        fail(errno);
    refuseUnlessRegular(info, maxSize);

    QByteArray bytes;
    try {
        bytes.resize(qsizetype(info.st_size));
    } catch (const std::bad_alloc &) {
        fail(ENOMEM);
    }
    // A file that shrinks while it is read gives what it still holds; one that grows gives no
    // more than its size when it was opened.
    qsizetype used = 0;
    while (used < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (got == 0)
            break;
        used += qsizetype(got);
    }
    bytes.truncate(used);
    return bytes;
}

} // namespace os
