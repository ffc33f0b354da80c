// Folder existence and write probe on real folders made by each test.
#include "os/folderprobe.h"

#include "other_user.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Each test works in its own temporary folder. root is that folder's path, set in SetUp.
class FolderProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path();
        // Open to everyone, so the cases run without root can reach what lies inside.
        ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    }

    QString makeFolder(const QString &name)
    {
        const QString path = root + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    static QString makeFile(const QString &path, const QByteArray &bytes)
    {
        writeFile(path, bytes);
        return path;
    }

    // exists() follows links and answers false for a dangling one, so isSymLink also catches a
    // link left under the probe file's name.
    bool probeFileLeft(const QString &folder) const
    {
        return QFileInfo(folder + QStringLiteral("/chk.tmp")).exists()
               || QFileInfo(folder + QStringLiteral("/chk.tmp")).isSymLink();
    }

    QTemporaryDir temp;
    QString root;
};

// Runs the probe tool ("probe" or "exists" on the folder) in a child with the shim in front of
// the C library and these settings of it; its exit code: 0 yes, 1 no, -1 when it did not end so.
int runShimmed(const char *what, const QString &folder,
               const std::vector<std::pair<QString, QString>> &settings)
{
    // Starts the probe tool with BRIM_PROBE_SHIM preloaded and the given settings added to the
    // environment. Exit codes above 1 (misuse), a crash or a wait over 30 seconds are reported as
    // a test failure, with the tool's error output, and give -1.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BRIM_PROBE_SHIM));
    // Turns off leak checking and the link-order check, so a sanitized tool still starts with
    // another library loaded before the sanitizer's runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
    for (const auto &[name, value] : settings)
        environment.insert(name, value);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(BRIM_PROBE_TOOL), {QString::fromLatin1(what), folder});
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() > 1) {
        ADD_FAILURE() << tool.readAllStandardError().toStdString();
        return -1;
    }
    return tool.exitCode();
}

TEST_F(FolderProbe, WritableFolderExistsAndTakesTheProbeWithoutTrace)
{
    const QString folder = makeFolder(QStringLiteral("traces"));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_TRUE(os::probeWritable(folder));
    // The second probe shows that the first one left nothing that would make it fail.
    EXPECT_TRUE(os::probeWritable(folder));
    EXPECT_FALSE(probeFileLeft(folder));
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

TEST_F(FolderProbe, FinalSlashGivesTheSameAnswers)
{
    const QString folder = makeFolder(QStringLiteral("traces"));
    EXPECT_TRUE(DirectoryExists(folder + u'/'));
    EXPECT_TRUE(os::probeWritable(folder + u'/'));
    makeFile(folder + QStringLiteral("/chk.tmp"), "kept");
    // A chk.tmp already in the folder makes the probe answer false, with or without a final slash.
    EXPECT_FALSE(os::probeWritable(folder + u'/'));
    EXPECT_FALSE(DirectoryExists(root + QStringLiteral("/missing/")));
    EXPECT_FALSE(os::probeWritable(root + QStringLiteral("/missing/")));
}

TEST_F(FolderProbe, ExistingProbeFileMakesTheFolderUnwritableAndStaysUntouched)
{
    const QString folder = makeFolder(QStringLiteral("busy"));
    makeFile(folder + QStringLiteral("/chk.tmp"), "kept");
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(os::probeWritable(folder));
    EXPECT_EQ(readFile(folder + QStringLiteral("/chk.tmp")), QByteArray("kept"));
}

TEST_F(FolderProbe, ProbeNameAsLinkIsNotFollowedNorRemoved)
{
    const QString folder = makeFolder(QStringLiteral("linked"));
    const QString elsewhere = makeFolder(QStringLiteral("elsewhere"));
    const QString target = elsewhere + QStringLiteral("/target");
    const QString link = folder + QStringLiteral("/chk.tmp");
    ASSERT_TRUE(QFile::link(target, link));

    // The probe answers false and neither follows the link (no target is created) nor removes it.
    EXPECT_FALSE(os::probeWritable(folder));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(FolderProbe, FolderWithoutWritePermissionIsNotWritable)
{
    const QString folder = makeFolder(QStringLiteral("locked"));
    // Read and enter rights but no write. Root ignores these bits, so both checks run through
    // runWithoutRoot.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const std::optional<bool> exists = runWithoutRoot([&] { return DirectoryExists(folder); });
    const std::optional<bool> writable = runWithoutRoot([&] { return os::probeWritable(folder); });
    // nullopt means no unprivileged run was possible, so the test is skipped rather than failed.
    if (!exists || !writable)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    EXPECT_TRUE(*exists);
    EXPECT_FALSE(*writable);
    EXPECT_FALSE(probeFileLeft(folder));
}

TEST_F(FolderProbe, UnreadableParentCountsAsExisting)
{
    // stat answers EACCES: the system cannot tell, so the folder is taken as there.
    const QString outer = makeFolder(QStringLiteral("closed"));
    const QString inner = makeFolder(QStringLiteral("closed/inner"));
    // The folder's owner is now the only user who can enter it, so for the unprivileged user stat
    // answers EACCES. A name that does not exist there then counts as existing, but the probe
    // still answers false.
    ASSERT_EQ(::chmod(QFile::encodeName(outer).constData(), 0700), 0);
    const std::optional<bool> exists = runWithoutRoot([&] { return DirectoryExists(inner); });
    const std::optional<bool> missingExists =
        runWithoutRoot([&] { return DirectoryExists(outer + QStringLiteral("/nothing")); });
    const std::optional<bool> writable = runWithoutRoot([&] { return os::probeWritable(inner); });
    if (!exists || !missingExists || !writable)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    EXPECT_TRUE(*exists);
    EXPECT_TRUE(*missingExists);
    EXPECT_FALSE(*writable);
}

TEST_F(FolderProbe, LinkToAFolderExists)
{
    const QString folder = makeFolder(QStringLiteral("real"));
    const QString link = root + QStringLiteral("/alias");
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_TRUE(DirectoryExists(link));
    EXPECT_TRUE(os::probeWritable(link));
    EXPECT_FALSE(probeFileLeft(folder));
}

TEST_F(FolderProbe, DanglingAndLoopingLinksAreMissing)
{
    const QString dangling = root + QStringLiteral("/dangling");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/gone"), dangling));
    const QString loop = root + QStringLiteral("/loop");
    // A link to itself: stat fails with ELOOP, and the test expects this to count as missing, as
    // does any path through the link.
    ASSERT_TRUE(QFile::link(loop, loop));
    EXPECT_FALSE(DirectoryExists(dangling));
    EXPECT_FALSE(DirectoryExists(loop));
    EXPECT_FALSE(DirectoryExists(loop + QStringLiteral("/sub")));
}

TEST_F(FolderProbe, RelativeTextStartsFromTheWorkingFolder)
{
    makeFolder(QStringLiteral("here"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    const bool exists = DirectoryExists(QStringLiteral("here"));
    const bool writable = os::probeWritable(QStringLiteral("here"));
    // A relative text that names nothing in the working folder is missing.
    const bool placeholder = DirectoryExists(QStringLiteral("...GridDest"));
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_TRUE(exists);
    EXPECT_TRUE(writable);
    EXPECT_FALSE(placeholder);
    EXPECT_FALSE(probeFileLeft(root + QStringLiteral("/here")));
}

TEST_F(FolderProbe, TextsAreTakenAsTheyStand)
{
    makeFolder(QStringLiteral("spaced"));
    EXPECT_TRUE(DirectoryExists(root + QStringLiteral("/spaced")));
    EXPECT_FALSE(DirectoryExists(root + QStringLiteral("/spaced ")));
    // Leading or trailing spaces are not trimmed.
    EXPECT_FALSE(DirectoryExists(QStringLiteral(" ") + root + QStringLiteral("/spaced")));
}

struct Missing {
    const char *name;
    const char *text; // "@" stands for the test's folder
};

class FolderProbeMissing : public FolderProbe, public ::testing::WithParamInterface<Missing> {};

TEST_P(FolderProbeMissing, IsNeitherFolderNorWritable)
{
    makeFile(root + QStringLiteral("/file"), "x");
    // "@" becomes root. The NameTooLong row has a final part longer than a file name may be.
    const QString text = QString::fromUtf8(GetParam().text).replace(u'@', root);
    EXPECT_FALSE(DirectoryExists(text));
    EXPECT_FALSE(os::probeWritable(text));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FolderProbeMissing,
    ::testing::Values(
        Missing{"MissingFolder", "@/missing"}, Missing{"ExistingFile", "@/file"},
        Missing{"PathThroughAFile", "@/file/sub"}, Missing{"Placeholder", "@/trace Vision 1 path"},
        Missing{
            "NameTooLong",
            "@/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolderProbe, NulCutsNothingShort)
{
    // Without the guard "root\0/x" would reach the system as the existing folder "root".
    const QString text = root + QChar(u'\0') + QStringLiteral("/x");
    EXPECT_FALSE(DirectoryExists(text));
    EXPECT_FALSE(os::probeWritable(text));
    EXPECT_FALSE(FileExists(text));
}

TEST_F(FolderProbe, EmptyTextProbesTheRootFolder)
{
    // Empty text is no folder for DirectoryExists, but probeWritable probes "/".
    EXPECT_FALSE(DirectoryExists(QString()));
    const bool rootHeldOne = QFileInfo::exists(QStringLiteral("/chk.tmp"));
    // A "chk.tmp" in the working folder is not the one probed.
    const QString working = makeFolder(QStringLiteral("working"));
    makeFile(working + QStringLiteral("/chk.tmp"), "kept");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working));
    const bool writable = os::probeWritable(QString());
    QDir::setCurrent(previous);
    // The probe should answer true only if "/" held no chk.tmp before and is writable. Afterwards,
    // "/" holds a chk.tmp exactly as before.
    EXPECT_EQ(writable, !rootHeldOne && ::access("/", W_OK) == 0);
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/chk.tmp")), rootHeldOne);
}

struct ErrorRow {
    const char *name;
    int error;
    bool missing;
};

class StatError : public FolderProbe, public ::testing::WithParamInterface<ErrorRow> {};

// The folder exists; stat() made to fail with the row's error decides what the test answers.
TEST_P(StatError, DecidesMissingOrExisting)
{
    const QString folder = makeFolder(QStringLiteral("traces"));
    const int answer = runShimmed(
        "exists", folder, {{QStringLiteral("BRIM_SHIM_STAT_ERRNO"), QString::number(GetParam().error)}});
    // Exit code 1 means missing and 0 means existing. ENOENT, ENOTDIR, ENAMETOOLONG, EINVAL and
    // ELOOP count as missing; EACCES, EIO, EOVERFLOW and ENOMEM leave the folder counted as
    // existing.
    EXPECT_EQ(answer, GetParam().missing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StatError,
    ::testing::Values(ErrorRow{"NoEntry", ENOENT, true}, ErrorRow{"NotDirectory", ENOTDIR, true},
                      ErrorRow{"NameTooLong", ENAMETOOLONG, true}, ErrorRow{"Invalid", EINVAL, true},
                      ErrorRow{"LinkLoop", ELOOP, true}, ErrorRow{"AccessDenied", EACCES, false},
                      ErrorRow{"InputOutput", EIO, false}, ErrorRow{"Overflow", EOVERFLOW, false},
                      ErrorRow{"OutOfMemory", ENOMEM, false}),
    [](const auto &info) { return std::string(info.param.name); });

class FileExistsTest : public FolderProbe {};

TEST_F(FileExistsTest, FilesCountFoldersDoNot)
{
    const QString file = makeFile(root + QStringLiteral("/config.ini"), "[Main]\r\n");
    const QString folder = makeFolder(QStringLiteral("folder"));
    const QString fileLink = root + QStringLiteral("/link.ini");
    const QString danglingLink = root + QStringLiteral("/dangling.ini");
    ASSERT_TRUE(QFile::link(file, fileLink));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/gone"), danglingLink));

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(fileLink));
    // FileExists follows links: a link to a file counts, while a dangling link and a folder do
    // not.
    EXPECT_FALSE(FileExists(danglingLink));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(root + QStringLiteral("/missing.ini")));
    EXPECT_FALSE(FileExists(QString()));
}

// Where the file system offers unnamed files, the probe creates no name at all: nothing can be
// left behind, not even by a program killed in the middle of a probe.
TEST_F(FolderProbe, ProbeCreatesNoNameWhereUnnamedFilesAreOffered)
{
    const QString folder = makeFolder(QStringLiteral("traces"));
    const QByteArray name = QFile::encodeName(folder);
    // Checks first that this file system takes O_TMPFILE; if it does not, the test is skipped.
    const int unnamed = ::open(name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0)
        GTEST_SKIP() << "the file system of the temporary folder offers no unnamed files";
    ::close(unnamed);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Watches the folder for any name created in it.
    ASSERT_GE(::inotify_add_watch(watch, name.constData(), IN_CREATE), 0);

    EXPECT_TRUE(os::probeWritable(folder));
    char event[sizeof(inotify_event) + 256];
    // The watch is non-blocking, so with no event queued the read answers -1 at once.
    EXPECT_EQ(::read(watch, event, sizeof event), -1) << "a name was created in the folder";
    ::close(watch);
}

// The probe run in a child over a stand-in for a file system without unnamed files.
struct ByNameRow {
    const char *name;
    // Set as BRIM_SHIM_KEEP_FILES, which makes every unlink in the tool fail with EPERM.
    bool removalFails; // the folder keeps what is created in it
    const char *userFile; // a "chk.tmp" of the user's, or nullptr
    bool writable;
    // An empty text means the probe's own empty file stays behind.
    const char *left; // what "chk.tmp" holds afterwards; nullptr: no such file
};

class FolderProbeByName : public FolderProbe, public ::testing::WithParamInterface<ByNameRow> {};

TEST_P(FolderProbeByName, FailsUnlessItsFileIsGoneAgain)
{
    const ByNameRow &row = GetParam();
    const QString folder = makeFolder(QStringLiteral("share"));
    const QString probeFile = folder + QStringLiteral("/chk.tmp");
    // The user's chk.tmp must be there before the tool starts.
    if (row.userFile)
        makeFile(probeFile, row.userFile);

    std::vector<std::pair<QString, QString>> settings;
    if (row.removalFails)
        settings.emplace_back(QStringLiteral("BRIM_SHIM_KEEP_FILES"), QStringLiteral("1"));
    const int answer = runShimmed("probe", folder, settings);
    // -1 means the tool did not end with 0 or 1, and runShimmed has already reported that.
    ASSERT_GE(answer, 0);

    EXPECT_EQ(answer == 0, row.writable);
    if (row.left)
        EXPECT_EQ(readFile(probeFile), QByteArray(row.left));
    else
        EXPECT_FALSE(probeFileLeft(folder));
}

// The probe answers true only if its file was created and removed again. A file that cannot be
// removed stays empty, and a user's chk.tmp keeps its bytes in both cases.
INSTANTIATE_TEST_SUITE_P(Rows, FolderProbeByName,
                         ::testing::Values(ByNameRow{"RemovedAgain", false, nullptr, true, nullptr},
                                           ByNameRow{"RemovalFails", true, nullptr, false, ""},
                                           ByNameRow{"UsersOwnFileIsKept", false, "kept", false, "kept"},
                                           ByNameRow{"UsersOwnFileIsKeptWhereRemovalFails", true, "kept",
                                                     false, "kept"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Which refusals of an unnamed file send the probe to a file by name, and which mean the folder
// takes no new file at all.
struct UnnamedRefusalRow {
    const char *name;
    int error;
    // Whether the probe should still answer true after O_TMPFILE is refused with error.
    bool writable;
};

class FolderProbeUnnamedRefused : public FolderProbe,
                                  public ::testing::WithParamInterface<UnnamedRefusalRow> {};

TEST_P(FolderProbeUnnamedRefused, ProbesByNameOnlyWhereUnnamedFilesAreMissing)
{
    const QString folder = makeFolder(QStringLiteral("share"));
    const int answer = runShimmed(
        "probe", folder, {{QStringLiteral("BRIM_SHIM_TMPFILE_ERRNO"), QString::number(GetParam().error)}});
    ASSERT_GE(answer, 0);
    EXPECT_EQ(answer == 0, GetParam().writable);
    EXPECT_FALSE(probeFileLeft(folder));
}

// EOPNOTSUPP, EISDIR and EINVAL send the probe to a file by name, which succeeds. EACCES and
// ENOSPC answer false at once. No row leaves a chk.tmp behind.
INSTANTIATE_TEST_SUITE_P(Rows, FolderProbeUnnamedRefused,
                         ::testing::Values(UnnamedRefusalRow{"NotSupported", EOPNOTSUPP, true},
                                           UnnamedRefusalRow{"OldKernel", EISDIR, true},
                                           UnnamedRefusalRow{"Invalid", EINVAL, true},
                                           UnnamedRefusalRow{"AccessDenied", EACCES, false},
                                           UnnamedRefusalRow{"NoSpace", ENOSPC, false}),
                         [](const auto &info) { return std::string(info.param.name); });
