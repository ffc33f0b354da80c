// Writing "config.ini": the whole content lands under the name, or nothing changes.
#pragma once

#include <QByteArray>
#include <QString>

namespace os {

// Writes bytes to a new temporary file beside path, flushes it to disk and renames it over
// path (over the file a link at path leads to). False on any failure (a folder, pipe or device
// of that name, a folder that takes no new file, an existing file we may not write or that has
// no write bit, a failed write), with the temporary file removed and what stood at path left as
// it was.
bool saveFileAtomically(const QString &path, const QByteArray &bytes);

// For tests only: while on, every save writes half of its bytes and then fails.
void setSaveFailureForTesting(bool fail);

} // namespace os
