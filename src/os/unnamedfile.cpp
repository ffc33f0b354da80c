/*
 * Thin wrappers over open with O_TMPFILE, plus the errno values that mean unnamed files are
 * unavailable.
 */
#include "os/unnamedfile.h"

#include <cerrno>
#include <fcntl.h>

namespace os {

int openUnnamedFile(const char *folder, mode_t mode)
{
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

bool unnamedFilesRefused(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace os
