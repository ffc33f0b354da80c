// Loaded with LD_PRELOAD into a child that saves: makes the Nth call of a chosen C library
// function fail with an error, write only part of its bytes, or kill the process right there.
//   BRIM_FAULTS="write:2:ENOSPC,open:1:EOPNOTSUPP"  action: an error name, "short" or "kill"
//   BRIM_FAULT_TRACE=file                           one line per call: the function's name
// Nothing is counted before the child calls brim_fault_arm(), so its own start-up stays out.
// Built without sanitizers: their interceptors in the child reach these through RTLD_NEXT.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both actions are negative, so they can never equal an error number, which decide returns as a
// positive value. BRIM_FAIL_OR_PASS fails only on positive actions, so a "short" action passes
// through to the real function.
constexpr int actionShort = -1;
constexpr int actionKill = -2;

// One parsed item. It fires on exactly the call-th counted call of function; calls are numbered
// from 1. At most 15 characters of function fit beside the terminator, the same limit as the
// %15[^:] in parseFaults.
struct Fault {
    char function[16];
    int call;
    int action;
};

// Calls of one wrapped function since arming. A name not listed here is never counted, so its call
// number stays 0 in decide.
struct Counter {
    const char *function;
    int calls;
};

// Filled by parseFaults, with faultCount used entries. Counting waits for armed, and traceFd stays
// -1 unless BRIM_FAULT_TRACE was set at arming.
Fault faults[8];
int faultCount = 0;
bool armed = false;
int traceFd = -1;
// open64 is counted under "open", so "open:2" fires on the second call of either function.
Counter counters[] = {{"open", 0},     {"openat", 0},    {"write", 0},    {"read", 0},      {"close", 0},
                      {"fsync", 0},    {"fdatasync", 0}, {"link", 0},     {"linkat", 0},    {"unlink", 0},
                      {"unlinkat", 0}, {"rename", 0},    {"renameat", 0}, {"renameat2", 0}, {"fchmod", 0}};

// RTLD_NEXT finds the next definition after this library, so a wrapper reaches the C library's
// function (or a sanitizer's interceptor) instead of calling itself.
template <typename F>
F real(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Turns a name from the table into its errno value. An unknown name gives 0, which is no error
// number; parseFaults takes that as a bad item.
int errorNamed(const char *name)
{
    static const struct {
        const char *name;
        int value;
    } errors[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EFBIG", EFBIG},
                  {"EACCES", EACCES}, {"EPERM", EPERM},   {"EOPNOTSUPP", EOPNOTSUPP},
                  {"EINVAL", EINVAL}, {"EDQUOT", EDQUOT}, {"EMLINK", EMLINK},
                  {"EROFS", EROFS}};
    for (const auto &error : errors)
        if (std::strcmp(error.name, name) == 0)
            return error.value;
    return 0;
}

// "function:call:action" items separated by commas; a bad item stops the child at once, so a
// mistyped row cannot pass unnoticed.
void parseFaults(const char *text)
{
    // strtok_r writes into the string it splits, so it works on a copy. snprintf cuts off any text
    // beyond 511 bytes.
    char copy[512];
    std::snprintf(copy, sizeof copy, "%s", text);
    char *state = nullptr;
    // Items after the eighth are ignored.
    for (char *item = ::strtok_r(copy, ",", &state); item && faultCount < 8;
         item = ::strtok_r(nullptr, ",", &state)) {
        Fault &fault = faults[faultCount++];
        char action[32];
        // All three fields must be read. For example, "write:2:ENOSPC" gives function "write",
        // call 2 and action "ENOSPC". The widths keep each field inside its buffer.
        if (std::sscanf(item, "%15[^:]:%d:%31s", fault.function, &fault.call, action) != 3)
            ::_exit(90);
        // The words "kill" and "short" are checked before the error names.
        if (std::strcmp(action, "kill") == 0)
            fault.action = actionKill;
        else if (std::strcmp(action, "short") == 0)
            fault.action = actionShort;
        else if ((fault.action = errorNamed(action)) == 0)
            ::_exit(91);
    }
}

// What this call of function must do: 0 to go through, an error number, or actionShort.
int decide(const char *function)
{
    // Before arming and after disarming, nothing is counted or traced, so those calls do not move
    // the call numbers.
    if (!armed)
        return 0;
    int call = 0;
    // The counter is pre-incremented, so the first call after arming is call 1.
    for (Counter &counter : counters)
        if (std::strcmp(counter.function, function) == 0)
            call = ++counter.calls;
    // Every counted call is traced, whether or not a fault fires.
    if (traceFd >= 0) {
        // The real write is looked up once and used here, so the trace line does not go through
        // the wrapped write, which would call decide again and count and trace itself.
        static const auto realWrite = real<ssize_t (*)(int, const void *, size_t)>("write");
        char line[32];
        const int size = std::snprintf(line, sizeof line, "%s\n", function);
        // A trace line that cannot be written ends the child with its own exit code, so an
        // incomplete trace is never taken for a whole one.
        if (realWrite(traceFd, line, static_cast<size_t>(size)) != size)
            ::_exit(92);
    }
    // The first fault that matches wins. With "write:2:ENOSPC", the second write fails with
    // ENOSPC, while the first and third go through.
    for (int i = 0; i < faultCount; ++i) {
        if (faults[i].call != call || std::strcmp(faults[i].function, function) != 0)
            continue;
        // SIGKILL cannot be caught, so the process dies inside this call before the real function
        // runs. The files stay as the earlier calls left them.
        if (faults[i].action == actionKill)
            ::kill(::getpid(), SIGKILL);
        return faults[i].action;
    }
    return 0;
}

// The common case: fail with the error or go on to the real function.
#define BRIM_FAIL_OR_PASS(function, type, ...)                                                               \
    const int action = decide(function);                                                                     \
    if (action > 0) {                                                                                        \
        errno = action;                                                                                      \
        return -1;                                                                                           \
    }                                                                                                        \
    static const auto next = real<type>(function);                                                           \
    return next(__VA_ARGS__)

mode_t modeArgument(int flags, va_list arguments)
{
    // The mode argument exists only with O_CREAT or O_TMPFILE; reading it in any other case would
    // take an argument the caller never passed. O_TMPFILE includes the O_DIRECTORY bit, so the
    // whole mask is compared, and a plain O_DIRECTORY open reads no mode.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int))
                                                                 : 0;
}

} // namespace

extern "C" {

void brim_fault_arm()
{
    // Without BRIM_FAULTS no fault fires, but calls are still counted and can still be traced.
    if (const char *text = std::getenv("BRIM_FAULTS"))
        parseFaults(text);
    if (const char *trace = std::getenv("BRIM_FAULT_TRACE")) {
        // The real open is used, so opening the trace file is neither counted nor faulted.
        static const auto realOpen = real<int (*)(const char *, int, ...)>("open");
        // O_TRUNC makes each arming start a fresh trace, and O_CLOEXEC keeps the descriptor out of
        // programs the child runs.
        traceFd = realOpen(trace, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (traceFd < 0)
            ::_exit(93);
    }
    // Set last, so counting starts only once the faults and the trace are ready.
    armed = true;
}

void brim_fault_disarm()
{
    // The counters keep their values. Later calls, such as those during the child's exit, are
    // neither counted nor traced.
    armed = false;
}

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    BRIM_FAIL_OR_PASS("open", int (*)(const char *, int, ...), path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    // open64 shares the "open" counter and forwards to the C library's open rather than to open64.
    BRIM_FAIL_OR_PASS("open", int (*)(const char *, int, ...), path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    BRIM_FAIL_OR_PASS("openat", int (*)(int, const char *, int, ...), folder, path, flags, mode);
}

ssize_t write(int fd, const void *data, size_t size)
{
    // Written out rather than through BRIM_FAIL_OR_PASS, because a "short" action must still reach
    // the real write with a smaller size.
    const int action = decide("write");
    if (action > 0) {
        errno = action;
        return -1;
    }
    static const auto next = real<ssize_t (*)(int, const void *, size_t)>("write");
    // A "short" action halves the count. A write of 10 bytes sends 5 and returns 5. A 1-byte write
    // is not cut, because half of it would be 0.
    return next(fd, data, action == actionShort && size > 1 ? size / 2 : size);
}

ssize_t read(int fd, void *data, size_t size)
{
    BRIM_FAIL_OR_PASS("read", ssize_t(*)(int, void *, size_t), fd, data, size);
}

// A failing close still closes the descriptor, as the kernel's does.
int close(int fd)
{
    // The call is counted first, but the real close runs whatever the action, so an injected
    // failure does not leave the descriptor open.
    const int action = decide("close");
    static const auto next = real<int (*)(int)>("close");
    const int closed = next(fd);
    if (action > 0) {
        errno = action;
        return -1;
    }
    return closed;
}

int fsync(int fd)
{
    BRIM_FAIL_OR_PASS("fsync", int (*)(int), fd);
}

int fdatasync(int fd)
{
    BRIM_FAIL_OR_PASS("fdatasync", int (*)(int), fd);
}

int link(const char *from, const char *to)
{
    BRIM_FAIL_OR_PASS("link", int (*)(const char *, const char *), from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    BRIM_FAIL_OR_PASS("linkat", int (*)(int, const char *, int, const char *, int), fromFolder, from,
                      toFolder, to, flags);
}

int unlink(const char *path)
{
    BRIM_FAIL_OR_PASS("unlink", int (*)(const char *), path);
}

int unlinkat(int folder, const char *path, int flags)
{
    BRIM_FAIL_OR_PASS("unlinkat", int (*)(int, const char *, int), folder, path, flags);
}

int rename(const char *from, const char *to)
{
    BRIM_FAIL_OR_PASS("rename", int (*)(const char *, const char *), from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    BRIM_FAIL_OR_PASS("renameat", int (*)(int, const char *, int, const char *), fromFolder, from, toFolder,
                      to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    BRIM_FAIL_OR_PASS("renameat2", int (*)(int, const char *, int, const char *, unsigned int), fromFolder,
                      from, toFolder, to, flags);
}

int fchmod(int fd, mode_t mode)
{
    BRIM_FAIL_OR_PASS("fchmod", int (*)(int, mode_t), fd, mode);
}

} // extern "C"
