// Atomic save through QSaveFile (temporary file, fsync, rename), never writing in place.
#include "os/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <unistd.h>

namespace {

bool failForTesting = false;

} // namespace

namespace os {

bool saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A rename would replace a read-only file; like any editor we refuse to.
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return false;
    if (::access(name.constData(), F_OK) == 0 && ::access(name.constData(), W_OK) != 0)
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
