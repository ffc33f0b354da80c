// Writing "config.ini": the whole content lands under the name, or nothing changes.
#pragma once

#include <QByteArray>
#include <QString>

namespace os {

// Writes bytes to a new temporary file beside path, flushes it to disk and renames it over
// path. False on any failure (a folder of that name, a folder that takes no new file, an
// existing file we may not write, a failed write), with the temporary file removed and an
// existing file at path left as it was.
bool saveFileAtomically(const QString &path, const QByteArray &bytes);

// For tests only: while on, every save writes half of its bytes and then fails.
void setSaveFailureForTesting(bool fail);

} // namespace os
