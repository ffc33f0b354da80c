// The two tests of the once-a-second folder checks: does a text name an existing folder,
// and can a new file be created in it. Also the existence test for "config.ini".
#pragma once

#include <QString>

// True when the text names an existing folder, links followed; relative texts start from the
// working folder. When the path cannot be examined, only the answers that say it names nothing
// count as missing (ENOENT, ENOTDIR, ENAMETOOLONG, EINVAL, and ELOOP: a link loop leads to no
// folder); any other reason, such as access denied, counts as existing.
bool DirectoryExists(const QString &path);

// True when a file that is not a folder exists under that name, links followed.
bool FileExists(const QString &path);

namespace os {

// True when a new file can be created in the folder and none is left behind. The probe's name is
// the folder text with "/" appended unless it ends in one, then "chk.tmp" ("/chk.tmp" for the
// empty text). False when that name exists (a link is not followed; the entry is never touched).
// Where the file system offers unnamed files, one is created in the folder and no name appears;
// elsewhere the name is created exclusively, closed and removed, and a failed removal is false.
bool probeWritable(const QString &folder);

} // namespace os
