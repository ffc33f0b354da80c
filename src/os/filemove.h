// Moving "config.ini" aside to its backup name without ever replacing a file already there.
#pragma once

#include <QString>

namespace os {

// Renames from to to unless something named to exists. Uses renameat2 with RENAME_NOREPLACE,
// or link and unlink on file systems without that flag. False on any failure, in which case
// both names are as they were.
bool moveFileNoReplace(const QString &from, const QString &to);

} // namespace os
