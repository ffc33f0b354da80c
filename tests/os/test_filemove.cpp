// The no-replace move: it moves, or it leaves both names exactly as they were.
#include "os/filemove.h"

#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder, removed when the fixture is destroyed.
class MoveFileNoReplace : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // Gives the absolute path of name inside the test's folder.
    QString path(const char *name) const { return temp.filePath(QString::fromUtf8(name)); }

    QTemporaryDir temp;
};

TEST_F(MoveFileNoReplace, MovesTheFileWithItsBytes)
{
    writeFile(path("config.ini"), "[Main]\r\n");
    EXPECT_TRUE(os::moveFileNoReplace(path("config.ini"), path("config_20240301210507.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("config.ini")));
    EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("[Main]\r\n"));
}

TEST_F(MoveFileNoReplace, ExistingTargetIsNeverReplaced)
{
    writeFile(path("config.ini"), "new");
    writeFile(path("config_20240301210507.txt"), "old backup");
    // The move must fail and leave both files with their old bytes. Losing the old backup would
    // count as a failure.
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("config_20240301210507.txt")));
    EXPECT_EQ(readFile(path("config.ini")), QByteArray("new"));
    EXPECT_EQ(readFile(path("config_20240301210507.txt")), QByteArray("old backup"));
}

TEST_F(MoveFileNoReplace, ExistingFolderAsTargetIsLeftAlone)
{
    writeFile(path("config.ini"), "new");
    ASSERT_TRUE(QDir().mkdir(path("taken")));
    // A folder in the way counts as an existing target, and the move leaves it a folder.
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("taken")));
    EXPECT_EQ(readFile(path("config.ini")), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(path("taken")).isDir());
}

TEST_F(MoveFileNoReplace, MissingSourceFails)
{
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("backup.txt")));
    // A failed move must not create the target name.
    EXPECT_FALSE(QFileInfo::exists(path("backup.txt")));
}

TEST_F(MoveFileNoReplace, MissingTargetFolderFails)
{
    writeFile(path("config.ini"), "kept");
    // The source keeps its bytes when the move cannot reach the target folder.
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("nowhere/backup.txt")));
    EXPECT_EQ(readFile(path("config.ini")), QByteArray("kept"));
}

TEST_F(MoveFileNoReplace, RelativeNamesStartFromTheWorkingFolder)
{
    writeFile(path("config.ini"), "here");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    const bool moved = os::moveFileNoReplace(QStringLiteral("config.ini"), QStringLiteral("config_1.txt"));
    // The working folder is restored before any expectation, so a failure here does not change the
    // folder later tests run in.
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_TRUE(moved);
    EXPECT_EQ(readFile(path("config_1.txt")), QByteArray("here"));
}

} // namespace
