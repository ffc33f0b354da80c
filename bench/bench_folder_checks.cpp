// One tick of the folder checks on eleven texts, through the status rule the window applies,
// beside the bare system calls that rule needs.
#include "os/folderprobe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Kept is what a text gets when none of the three rules matches: a folder that is missing yet
// passes the probe.
enum class Colour : uint8_t { Kept, Green, Yellow, Red };

// Writable makes all eleven folders and Missing makes none. Mix makes only the even indices, so 0,
// 2, 4, 6, 8 and 10 exist and the five odd ones do not.
enum class Scenario { Writable, Missing, Mix };

// Eleven texts as a tick meets them: six grid rows, then the five edit boxes.
class Folders {
public:
    // The folders live under temp, so destroying the object removes them all.
    explicit Folders(Scenario scenario)
    {
        const QString root = temp.path();
        for (int i = 0; i < 11; ++i) {
            const QString folder = root + QStringLiteral("/folder%1").arg(i);
            const QString missing = root + QStringLiteral("/missing%1").arg(i);
            // Under Mix, i = 3 gives false, so "missing3" is stored and nothing is created for it.
            bool exists = scenario == Scenario::Writable || (scenario == Scenario::Mix && i % 2 == 0);
            texts.append(exists ? folder : missing);
            if (exists)
                QDir().mkpath(folder);
        }
        // In the mix one existing folder already holds a probe file, so it shows yellow.
        if (scenario == Scenario::Mix) {
            // Folder 6 exists under Mix because 6 is even. The file stays after busy closes, so
            // each exclusive create of chk.tmp there fails and the folder reads as existing but
            // not writable.
            QFile busy(texts.at(6) + QStringLiteral("/chk.tmp"));
            busy.open(QIODevice::WriteOnly);
        }
        // Encoding happens here, outside the timed loop, so the bare benchmark pays only for the
        // system calls; index i of encoded and probes matches index i of texts.
        for (const QString &text : texts) {
            encoded.push_back(QFile::encodeName(text));
            probes.push_back(QFile::encodeName(text + QStringLiteral("/chk.tmp")));
        }
    }

    QTemporaryDir temp;
    QStringList texts;
    std::vector<QByteArray> encoded;
    std::vector<QByteArray> probes;
};

// The three rules, each testing afresh, as the tick applies them to one text.
Colour statusRule(const QString &text)
{
    Colour colour = Colour::Kept;
    // Each condition asks again. A writable folder costs five calls (exists and probe, exists and
    // probe, exists), and a missing one costs four (exists, exists, exists and probe).
    if (DirectoryExists(text) && os::probeWritable(text))
        colour = Colour::Green;
    if (DirectoryExists(text) && !os::probeWritable(text))
        colour = Colour::Yellow;
    if (!DirectoryExists(text) && !os::probeWritable(text))
        colour = Colour::Red;
    return colour;
}

// stat follows symlinks, and a regular file at the path yields false.
bool bareExists(const char *path)
{
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool bareProbe(const char *probe)
{
    // O_EXCL makes the create fail when chk.tmp is already there; O_NOFOLLOW refuses a symlink in
    // its place; a missing folder fails with ENOENT.
    const int fd = ::open(probe, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe);
    return true;
}

Colour bareRule(const char *path, const char *probe)
{
    Colour colour = Colour::Kept;
    if (bareExists(path) && bareProbe(probe))
        colour = Colour::Green;
    if (bareExists(path) && !bareProbe(probe))
        colour = Colour::Yellow;
    if (!bareExists(path) && !bareProbe(probe))
        colour = Colour::Red;
    return colour;
}

// The folders are built before the loop, so setup is not timed; one iteration is one tick over all
// eleven texts.
void BM_TickThroughStatusRule(benchmark::State &state, Scenario scenario)
{
    const Folders folders(scenario);
    for (auto _ : state) {
        for (const QString &text : folders.texts)
            benchmark::DoNotOptimize(statusRule(text));
    }
    state.SetLabel("one tick, 11 texts");
}

void BM_TickBareSystemCalls(benchmark::State &state, Scenario scenario)
{
    const Folders folders(scenario);
    for (auto _ : state) {
        for (std::size_t i = 0; i < folders.encoded.size(); ++i)
            benchmark::DoNotOptimize(bareRule(folders.encoded[i].constData(), folders.probes[i].constData()));
    }
    state.SetLabel("one tick, 11 texts");
}

BENCHMARK_CAPTURE(BM_TickThroughStatusRule, writable, Scenario::Writable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickBareSystemCalls, writable, Scenario::Writable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickThroughStatusRule, missing, Scenario::Missing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickBareSystemCalls, missing, Scenario::Missing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickThroughStatusRule, mix, Scenario::Mix)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickBareSystemCalls, mix, Scenario::Mix)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
