// Runs a check without the powers of root, so that folder permissions apply to it: directly
// when the tests run as an ordinary user, in a child process switched to "nobody" under root.
#pragma once

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// The check's answer, or nothing when no unprivileged user could be had.
inline std::optional<bool> runWithoutRoot(const std::function<bool()> &check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}
