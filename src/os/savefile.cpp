// Atomic save through QSaveFile (temporary file, fsync, rename), never writing in place.
#include "os/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool failForTesting = false;

} // namespace

namespace os {

bool saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return false;
    // What the name leads to, links followed, is replaced only when it is a file we may write.
    // A rename would replace a read-only file, as root too: no write bit stands for the
    // read-only attribute. A pipe or a device is neither written into nor replaced.
    struct stat info;
    if (::stat(name.constData(), &info) == 0
        && (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0))
        return false;

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (failForTesting) {
        file.write(bytes.left(bytes.size() / 2));
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void setSaveFailureForTesting(bool fail)
{
    failForTesting = fail;
}

} // namespace os
