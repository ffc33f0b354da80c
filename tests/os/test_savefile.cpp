// The atomic save: the whole content under the name, or the previous state and no leftovers.
#include "os/savefile.h"

#include "file_helpers.h"
#include "other_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SaveFileAtomically : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        target = temp.filePath(QStringLiteral("config.ini"));
    }

    void TearDown() override { os::setSaveFailureForTesting(false); }

    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QTemporaryDir temp;
    QString target;
};

TEST_F(SaveFileAtomically, CreatesANewFile)
{
    EXPECT_TRUE(os::saveFileAtomically(target, "[Main]\r\nAutores=NO\r\n"));
    EXPECT_EQ(readFile(target), QByteArray("[Main]\r\nAutores=NO\r\n"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveFileAtomically, ReplacesAnExistingFileWhole)
{
    writeFile(target, QByteArray(4096, 'x'));
    EXPECT_TRUE(os::saveFileAtomically(target, "short"));
    EXPECT_EQ(readFile(target), QByteArray("short"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveFileAtomically, ZeroBytesGiveAnEmptyFile)
{
    writeFile(target, "previous");
    EXPECT_TRUE(os::saveFileAtomically(target, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(SaveFileAtomically, FolderOfThatNameFailsAndLeavesNothing)
{
    ASSERT_TRUE(QDir().mkdir(target));
    EXPECT_FALSE(os::saveFileAtomically(target, "[Main]\r\n"));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(entries(target).isEmpty());
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveFileAtomically, MissingFolderFails)
{
    EXPECT_FALSE(os::saveFileAtomically(temp.filePath(QStringLiteral("nowhere/config.ini")), "x"));
    EXPECT_TRUE(entries(temp.path()).isEmpty());
}

TEST_F(SaveFileAtomically, FailureHalfWayKeepsThePreviousFileAndLeavesNoTemporary)
{
    writeFile(target, "previous");
    os::setSaveFailureForTesting(true);
    EXPECT_FALSE(os::saveFileAtomically(target, "a new and longer content"));
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveFileAtomically, FailureHalfWayCreatesNothingWhereNoFileWas)
{
    os::setSaveFailureForTesting(true);
    EXPECT_FALSE(os::saveFileAtomically(target, "content"));
    EXPECT_TRUE(entries(temp.path()).isEmpty());
    os::setSaveFailureForTesting(false);
    EXPECT_TRUE(os::saveFileAtomically(target, "content"));
    EXPECT_EQ(readFile(target), QByteArray("content"));
}

TEST_F(SaveFileAtomically, ReadOnlyWorkingFolderFails)
{
    writeFile(target, "previous");
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0555), 0);
    const std::optional<bool> saved = runWithoutRoot([&] { return os::saveFileAtomically(target, "new"); });
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    if (!saved)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

TEST_F(SaveFileAtomically, ReadOnlyFileIsNotReplaced)
{
    writeFile(target, "previous");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    // The folder belongs to root here, so "nobody" needs it open to write into it.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0777), 0);
    const std::optional<bool> saved = runWithoutRoot([&] { return os::saveFileAtomically(target, "new"); });
    if (!saved)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

// No write bit is what the read-only attribute is here; root, who may write anyway, is refused too.
TEST_F(SaveFileAtomically, FileWithoutWriteBitsIsNotReplacedByAnyone)
{
    writeFile(target, "previous");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    EXPECT_FALSE(os::saveFileAtomically(target, "new"));
    EXPECT_EQ(readFile(target), QByteArray("previous"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("config.ini")});
}

// A pipe, or a device a link leads to, is neither written into (a pipe without a reader would
// block) nor replaced by a plain file.
struct NotAFileRow {
    const char *name;
    bool linked;
};

void PrintTo(const NotAFileRow &row, std::ostream *out)
{
    *out << row.name;
}

class NotAFile : public SaveFileAtomically, public ::testing::WithParamInterface<NotAFileRow> {};

TEST_P(NotAFile, IsLeftInPlace)
{
    const QString pipe = GetParam().linked ? temp.filePath(QStringLiteral("pipe")) : target;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    if (GetParam().linked)
        ASSERT_TRUE(QFile::link(pipe, target));

    EXPECT_FALSE(os::saveFileAtomically(target, "new"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(QFileInfo(target).isSymLink(), GetParam().linked);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
                         ::testing::Values(NotAFileRow{"PipeOfThatName", false}, NotAFileRow{"LinkToAPipe", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SaveFileAtomically, RelativeNameStartsFromTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    const bool saved = os::saveFileAtomically(QStringLiteral("config.ini"), "here");
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_TRUE(saved);
    EXPECT_EQ(readFile(target), QByteArray("here"));
}

} // namespace
