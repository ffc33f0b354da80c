// Runs a check in a child process that an alarm ends, so a check that would block for ever or
// read without end fails its test instead of holding the whole run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The text the check returned, or nothing when the child did not end normally within the time.
inline std::optional<std::string> runInGuardedChild(const std::function<std::string()> &check,
                                                    unsigned seconds = 3)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(seconds);
        const std::string text = check();
        const bool written = ::write(fds[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}
