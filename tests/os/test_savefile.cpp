// The save with its backup: the new content whole under the name, or the previous state and no leftovers.
#include "os/savefile.h"

#include "other_user.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SaveWithBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Gives others read and search rights on the folder, so a save run as another user in the
        // read-only tests can still reach the target; those tests lower and restore this mode
        // themselves.
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        target = temp.filePath(QStringLiteral("config.ini"));
    }

    // Lists every entry, hidden and system ones included, sorted by name, so a stray hidden
    // temporary file left by a save shows up in the comparisons; "." and ".." are left out, so an
    // empty folder gives an empty list.
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QString path(const char *name) const { return temp.filePath(QString::fromUtf8(name)); }

    QTemporaryDir temp;
    QString target;
};

// The backup's name as it appears in listings; expected lists put it after "config.ini", in the
// name order entries() returns.
const QString backupName = QStringLiteral("config_20240301210507.txt");

TEST_F(SaveWithBackup, CreatesANewFile)
{
    // An empty backup name asks for no backup; with no previous file the target is simply created.
    EXPECT_TRUE(os::saveWithBackup(target, {}, "[Main]\r\nAutores=NO\r\n"));
    EXPECT_EQ(readFile(target), QByteArray("[Main]\r\nAutores=NO\r\n"));
    // A listing holding only the target shows the save left no temporary file beside it.
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveWithBackup, ReplacesAnExistingFileWhole)
{
    // The previous file is 4096 bytes and the new text five, so reading back exactly "short" shows
    // no tail of the old content survived.
    writeFile(target, QByteArray(4096, 'x'));
    EXPECT_TRUE(os::saveWithBackup(target, {}, "short"));
    EXPECT_EQ(readFile(target), QByteArray("short"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveWithBackup, ZeroBytesGiveAnEmptyFile)
{
    writeFile(target, "previous");
    // Zero bytes still count as a successful save, and the result is an empty file rather than no
    // file.
    EXPECT_TRUE(os::saveWithBackup(target, {}, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(SaveWithBackup, FolderOfThatNameFailsAndLeavesNothing)
{
    // A folder holds the target name, so the save can neither write into it nor take its name.
    ASSERT_TRUE(QDir().mkdir(target));
    EXPECT_FALSE(os::saveWithBackup(target, {}, "[Main]\r\n"));
    EXPECT_TRUE(QFileInfo(target).isDir());
    // The folder is still empty and still the only entry, so nothing was created inside it or next
    // to it.
    EXPECT_TRUE(entries(target).isEmpty());
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveWithBackup, MissingFolderFails)
{
    // The parent folder does not exist; the save fails and must not create it.
    EXPECT_FALSE(os::saveWithBackup(temp.filePath(QStringLiteral("nowhere/config.ini")), {}, "x"));
    EXPECT_TRUE(entries(temp.path()).isEmpty());
}

TEST_F(SaveWithBackup, ReadOnlyWorkingFolderFails)
{
    writeFile(target, "previous");
    // Mode 0555 removes write permission on the folder, so no new entry can be created in it.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0555), 0);
    // Run as an unprivileged user, because root is not bound by folder permissions; an empty
    // result means no such user could be used.
    const std::optional<bool> saved = runWithoutRoot([&] { return os::saveWithBackup(target, {}, "new"); });
    // Restored right after the save and before the skip or the checks, so the folder can still be
    // cleaned up whatever follows.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    if (!saved)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    // The save reports failure, the previous content stays and no entry was added.
    EXPECT_FALSE(*saved);
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveWithBackup, ReadOnlyFileIsNotReplaced)
{
    writeFile(target, "previous");
    // Mode 0444 leaves the file without write bits for anyone; with no backup name asked for, the
    // save must not replace it.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    // The folder belongs to root here, so "nobody" needs it open to write into it.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0777), 0);
    // For the unprivileged user the folder is writable but the file is not, so only the file's own
    // mode stands in the way.
    const std::optional<bool> saved = runWithoutRoot([&] { return os::saveWithBackup(target, {}, "new"); });
    if (!saved)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

// No write bit is what the read-only attribute is here; root, who may write anyway, is refused too.
TEST_F(SaveWithBackup, FileWithoutWriteBitsIsNotReplacedByAnyone)
{
    writeFile(target, "previous");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    // No privileges are dropped here, so the refusal also holds when the process runs as root.
    EXPECT_FALSE(os::saveWithBackup(target, {}, "new"));
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The refusal must not loosen the file's mode either: it stays exactly 0444.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

// A pipe, or a device a link leads to, is neither written into (a pipe without a reader would
// block) nor replaced by a plain file.
struct NotAFileRow {
    const char *name;
    // True when the target is a symbolic link to a pipe named "pipe"; false when the pipe itself
    // carries the target name.
    bool linked;
};

// Prints only the row's name, so gtest reports a readable case instead of the struct's raw bytes.
void PrintTo(const NotAFileRow &row, std::ostream *out)
{
    *out << row.name;
}

class NotAFile : public SaveWithBackup, public ::testing::WithParamInterface<NotAFileRow> {};

TEST_P(NotAFile, IsLeftInPlace)
{
    // The pipe takes the target's name, or in the linked row the name "pipe", with the target made
    // a link to it below.
    const QString pipe = GetParam().linked ? temp.filePath(QStringLiteral("pipe")) : target;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    if (GetParam().linked) {
        ASSERT_TRUE(QFile::link(pipe, target));
    }

    // Must return false without blocking: opening a pipe for writing with no reader would wait
    // indefinitely.
    EXPECT_FALSE(os::saveWithBackup(target, {}, "new"));
    struct stat info;
    // stat follows the link, so in both rows this checks that what the target name leads to is
    // still a pipe.
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // In the linked row the link itself also remains, not replaced by a plain file.
    EXPECT_EQ(QFileInfo(target).isSymLink(), GetParam().linked);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
                         ::testing::Values(NotAFileRow{"PipeOfThatName", false},
                                           NotAFileRow{"LinkToAPipe", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SaveWithBackup, RelativeNameStartsFromTheWorkingFolder)
{
    // The working folder is shared by the whole process, so it is remembered and put back before
    // later tests run.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    // A bare name, resolved against the working folder set just above.
    const bool saved = os::saveWithBackup(QStringLiteral("config.ini"), {}, "here");
    // Restored before the expectations, so a failed check still leaves later tests in the original
    // folder.
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_TRUE(saved);
    EXPECT_EQ(readFile(target), QByteArray("here"));
}

// With a backup name the previous file takes it whole, whatever its mode: a read-only file is
// kept as it was and replaced by a new, writable one.
TEST_F(SaveWithBackup, PreviousFileTakesTheBackupName)
{
    writeFile(target, "previous");
    // The previous file is read-only; with a backup name it is moved away instead of written into,
    // so this save succeeds where the read-only saves above fail.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    EXPECT_TRUE(os::saveWithBackup(target, path("config_20240301210507.txt"), "new"));
    EXPECT_EQ(readFile(target), QByteArray("new"));
    EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("previous"));
    // The backup still lacks the owner write bit, so the previous file's mode went along with it.
    EXPECT_EQ(QFileInfo(path("config_20240301210507.txt")).permissions() & QFile::WriteOwner, 0);
    // The new file is writable although the previous one was not.
    EXPECT_TRUE(QFileInfo(target).permissions() & QFile::WriteOwner);
    EXPECT_EQ(entries(temp.path()), QStringList({"config.ini", backupName}));
}

// A taken backup name is left alone and the file written over, keeping its permissions.
TEST_F(SaveWithBackup, TakenBackupNameLeavesItAndReplacesTheFile)
{
    writeFile(target, "previous");
    // A file already holds the backup name, so the previous file cannot be moved there.
    writeFile(path("config_20240301210507.txt"), "older backup");
    // Mode 0640 differs from what a new file would normally get, so finding it afterwards shows
    // the replacement kept the previous file's permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    EXPECT_TRUE(os::saveWithBackup(target, path("config_20240301210507.txt"), "new"));
    EXPECT_EQ(readFile(target), QByteArray("new"));
    // The older backup is neither overwritten nor removed.
    EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("older backup"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(temp.path()), QStringList({"config.ini", backupName}));
}

// The saves below fail in the real write: the file-size limit of a child process, or a full
// file system. Each leaves the folder as it was.
struct LimitCase {
    const char *name;
    // Whether a target exists before the save; without one no backup name is passed.
    bool previousFile;
    // Whether a file already holds the backup name when the save starts.
    bool backupTaken;
};

void PrintTo(const LimitCase &row, std::ostream *out)
{
    *out << row.name;
}

class FileSizeLimit : public SaveWithBackup, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FileSizeLimit, FailedWriteLeavesTheFolderAsItWas)
{
    // The listing the failed save must leave behind, built in the same name order entries()
    // returns.
    QStringList before;
    if (GetParam().previousFile) {
        writeFile(target, "previous");
        before.append(QStringLiteral("config.ini"));
    }
    if (GetParam().backupTaken) {
        writeFile(path("config_20240301210507.txt"), "older backup");
        before.append(backupName);
    }
    // A backup name is passed only when there is a previous file to back up.
    const QString backup = GetParam().previousFile ? path("config_20240301210507.txt") : QString();

    // The text is longer than the limit: the first write is cut short, the next fails with EFBIG.
    const pid_t child = ::fork();
    // fork returns -1 when no child could be made.
    ASSERT_GE(child, 0);
    // Only the child lowers its file-size limit, so the test process keeps writing freely; the
    // save's result travels back as the exit code.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // 8 bytes, less than the 18-byte text: "[Main]\r\n" fits exactly, "Cycle=20\r\n" does not.
        limit.rlim_cur = 8;
        // _exit ends the child without running the copied process's exit handlers or flushing its
        // copied stdio buffers; code 2 keeps a limit that could not be set apart from a save
        // result.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        ::_exit(os::saveWithBackup(target, backup, "[Main]\r\nCycle=20\r\n") ? 0 : 1);
    }
    int status = 0;
    // Waits for and reaps this child only; status receives how it ended.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so the test stops here and prints the raw
    // status.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0 is a save reported, 2 a limit not set";

    // The folder holds exactly the entries it held before: no partial target, temporary file or
    // new backup.
    EXPECT_EQ(entries(temp.path()), before);
    if (GetParam().previousFile) {
        EXPECT_EQ(readFile(target), QByteArray("previous"));
    }
    if (GetParam().backupTaken) {
        EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("older backup"));
    }
}

// Three starting folders: a previous file with the backup name free, no file at all, and a
// previous file with the backup name already taken.
INSTANTIATE_TEST_SUITE_P(Folders, FileSizeLimit,
                         ::testing::Values(LimitCase{"PreviousFileAndFreeBackupName", true, false},
                                           LimitCase{"NoFileBefore", false, false},
                                           LimitCase{"BackupNameTaken", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A small tmpfs filled to the last block: the save fails there, and goes through once room is made.
TEST_F(SaveWithBackup, FullFileSystemKeepsThePreviousFile)
{
    const QByteArray mountPoint = QFile::encodeName(temp.path());
    // A 64 KiB tmpfs mounted over the temporary folder can be filled in a few writes; mounting
    // needs privileges, so the test is skipped elsewhere.
    if (::mount("brim-full", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755")
        != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
    // The guard detaches the mount on every way out of the test, early returns included, so the
    // temporary folder beneath can be removed afterwards.
    const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });

    writeFile(target, "previous");
    {
        QFile filler(path("filler"));
        // Unbuffered, so each write goes to the file system at once and the loop sees the first
        // short or failed write.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        // Writes 4096-byte blocks until one is refused or cut short, which leaves no room on the
        // file system.
        while (filler.write(block) == block.size()) {
        }
    }

    EXPECT_FALSE(os::saveWithBackup(target, path("config_20240301210507.txt"), "[Main]\r\nCycle=20\r\n"));
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    // Only the filler was added: no backup was made, although a backup name was passed.
    EXPECT_EQ(entries(temp.path()), QStringList({"config.ini", "filler"}));

    // Deleting the filler frees space; the identical save then succeeds, so the earlier failure
    // came from the lack of room.
    ASSERT_TRUE(QFile::remove(path("filler")));
    EXPECT_TRUE(os::saveWithBackup(target, path("config_20240301210507.txt"), "[Main]\r\nCycle=20\r\n"));
    EXPECT_EQ(readFile(target), QByteArray("[Main]\r\nCycle=20\r\n"));
    // The previous content now sits under the backup name.
    EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("previous"));
}

} // namespace
