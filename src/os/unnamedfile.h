// Unnamed files (O_TMPFILE): written, then linked in or dropped, so that a process killed on the
// way leaves no name behind. Shared by the save and the write probe, which must agree on when a
// file system has none.
#pragma once

#include <sys/types.h>

namespace os {

// A descriptor open for writing on a new unnamed file in the folder, or -1 with errno set.
int openUnnamedFile(const char *folder, mode_t mode);

// The answers of openUnnamedFile() where the file system or the kernel has no unnamed files, as
// against a folder that takes no new file at all.
bool unnamedFilesRefused(int error);

} // namespace os
