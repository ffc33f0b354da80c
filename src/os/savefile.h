// Saving "config.ini" with a backup of the previous file: the name always holds either the
// previous bytes or the new ones, whole, and a failure leaves the folder as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace os {

// Writes bytes to a new file beside path, syncs it and puts it under path. True only when every
// step succeeded, the sync of the folder included.
//
// With a backup name (a free name in the same folder), whatever stands at path (a link itself,
// not what it leads to) takes that name in the same step in which the new file takes path; when
// the backup name is already taken, the save goes on as without one. Without a backup, a link at
// path is followed and what it leads to is replaced, or created when missing; a folder, a pipe or
// a device there, or an existing file without write bits or that we may not write, is refused.
//
// On failure path holds its previous bytes and neither the backup nor a temporary file is left.
// The one exception: on a file system that cannot exchange two names, a folder sync that fails
// after an existing file was replaced without a backup leaves the new bytes.
bool saveWithBackup(const QString &path, const QString &backup, const QByteArray &bytes);

} // namespace os
