// Reading a whole regular file: what is read, and what is refused without blocking or growing.
#include "os/readfile.h"

#include "support/file_helpers.h"
#include "support/guarded_child.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder, which is removed with the fixture.
class ReadRegularFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The reason the read gave up, or "read N bytes"; run in a child so that a read that blocks or
// never ends fails here instead of holding the run.
std::string outcome(const QString &path, qint64 maxSize = std::numeric_limits<qint64>::max())
{
    const std::optional<std::string> text = runInGuardedChild([&]() -> std::string {
        try {
            // Only the size is reported, so every outcome is one string compared against a row's
            // reason.
            return "read " + std::to_string(os::readRegularFile(path, maxSize).size()) + " bytes";
        } catch (const os::ReadFileError &error) {
            // The message is compared word for word, so errno texts such as "No such file or
            // directory" must come through unchanged.
            return error.what();
        }
    });
    return text.value_or("blocked or read without end");
}

TEST_F(ReadRegularFile, ReadsTheWholeFile)
{
    // 19 bytes with CRLF line ends and a NUL in the middle: the read must neither stop at the zero
    // byte nor translate line ends.
    const QByteArray bytes("[Main]\r\n\0Cycle=30\r\n", 19);
    writeFile(path("config.ini"), bytes);
    EXPECT_EQ(os::readRegularFile(path("config.ini")), bytes);
    writeFile(path("empty"), {});
    EXPECT_EQ(os::readRegularFile(path("empty")), QByteArray());
}

TEST_F(ReadRegularFile, LinkToARegularFileIsFollowed)
{
    writeFile(path("real.xls"), "bytes");
    // A symbolic link on Unix; its contents must be those of real.xls.
    ASSERT_TRUE(QFile::link(path("real.xls"), path("traduction.xls")));
    EXPECT_EQ(os::readRegularFile(path("traduction.xls")), QByteArray("bytes"));
}

struct RefusalRow {
    const char *name;
    // Creates the entry to refuse at path and returns whether that worked.
    bool (*make)(const QString &path);
    const char *reason;
};

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToZero(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

bool linkToUrandom(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/urandom"), path);
}

bool makeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool makeNothing(const QString &)
{
    // Nothing is created, so the read meets a name that does not exist.
    return true;
}

bool makeDanglingLink(const QString &path)
{
    // The target path with ".gone" is never created, so the link is followed to nothing and must
    // give the same reason as a missing file.
    return QFile::link(path + QStringLiteral(".gone"), path);
}

class Refusal : public ReadRegularFile, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(Refusal, GivesTheReasonAtOnce)
{
    const QString name = path(QStringLiteral("traduction.xls"));
    // A row whose entry could not be made stops here instead of reporting a misleading reason.
    ASSERT_TRUE(GetParam().make(name));
    // Run through outcome, so a read of a pipe or a device that never ends fails the test instead
    // of hanging it.
    EXPECT_EQ(outcome(name), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Refusal,
    ::testing::Values(RefusalRow{"Pipe", makePipe, "not a regular file"},
                      RefusalRow{"LinkToDevZero", linkToZero, "not a regular file"},
                      RefusalRow{"LinkToDevUrandom", linkToUrandom, "not a regular file"},
                      RefusalRow{"Folder", makeFolder, "not a regular file"},
                      RefusalRow{"Missing", makeNothing, "No such file or directory"},
                      RefusalRow{"DanglingLink", makeDanglingLink, "No such file or directory"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReadRegularFile, LimitHoldsOnTheSize)
{
    writeFile(path("four"), "1234");
    // The limit is inclusive: four bytes under a limit of 4 are read, under 3 refused.
    EXPECT_EQ(outcome(path("four"), 4), "read 4 bytes");
    EXPECT_EQ(outcome(path("four"), 3), "file too large");
}

TEST_F(ReadRegularFile, ReadsPastOneBuffer)
{
    QByteArray bytes(200'000, 'a');
    // 200,000 bytes with 'z' last, so a read that stops after one buffer or loses the tail gives
    // different bytes.
    bytes.back() = 'z';
    writeFile(path("big.ini"), bytes);
    EXPECT_EQ(os::readRegularFile(path("big.ini")), bytes);
}

TEST_F(ReadRegularFile, FileOfTheLimitsSizeIsReadWhole)
{
    // 1,048,576 bytes, exactly the limit, so a file of that size must be read whole.
    const qint64 limit = qint64{1} << 20;
    QByteArray bytes(limit, '\n');
    bytes.front() = '[';
    writeFile(path("config.ini"), bytes);
    EXPECT_EQ(os::readRegularFile(path("config.ini"), limit), bytes);
}

// Sparse: the size costs no disk, and reading it whole would cost the memory.
TEST_F(ReadRegularFile, HugeFileIsRefusedByItsSize)
{
    QFile file(path("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4 GiB against a 1 MiB limit; the refusal has to come from the size before any reading.
    ASSERT_TRUE(file.resize(qint64{4} << 30));
    file.close();
    EXPECT_EQ(outcome(path("config.ini"), qint64{1} << 20), "file too large");
}

// A writer blocked on the pipe would be let go, and a device could act on being opened.
TEST_F(ReadRegularFile, PipeIsNotEvenOpened)
{
    const QByteArray pipe = QFile::encodeName(path("pipe.ini"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Non-blocking, so reading it with no event waiting returns -1 at once instead of waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, pipe.constData(), IN_OPEN), 0);

    EXPECT_THROW(os::readRegularFile(path("pipe.ini")), os::ReadFileError);
    char event[sizeof(inotify_event) + 256];
    // No IN_OPEN event means the pipe was refused from its metadata without ever being opened.
    EXPECT_EQ(::read(watch, event, sizeof event), -1) << "the pipe was opened";
    ::close(watch);
}

} // namespace
