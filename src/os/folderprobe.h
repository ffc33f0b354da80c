// The two tests of the once-a-second folder checks: does a text name an existing folder,
// and can a new file be created in it. Also the existence test for "config.ini".
#pragma once

#include <QString>

// True when the text names an existing folder, links followed; relative texts start from the
// working folder. When the path cannot be examined, only "does not exist" answers count as
// missing (see os::statErrorMeansMissing); any other reason, such as access denied, counts as
// existing.
bool DirectoryExists(const QString &path);

// True when a file that is not a folder exists under that name, links followed.
bool FileExists(const QString &path);

namespace os {

// The answers of stat() that say the path names nothing: ENOENT, ENOTDIR, ENAMETOOLONG,
// EINVAL and ELOOP (a link loop leads to no folder).
bool statErrorMeansMissing(int error);

// The name the write probe creates: the folder text with "/" appended unless it ends in one,
// then "chk.tmp". The empty text gives "/chk.tmp".
QString probePath(const QString &folder);

// True when a new file can be created in the folder and none is left behind. False when
// probePath(folder) exists (a link is not followed; the entry is never touched). Where the file
// system offers unnamed files, one is created in the folder and no name appears; elsewhere
// probePath(folder) is created exclusively, closed and removed, and a failed removal is false.
bool probeWritable(const QString &folder);

} // namespace os
