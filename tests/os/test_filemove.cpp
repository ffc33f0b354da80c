// The no-replace move: it moves, or it leaves both names exactly as they were.
#include "os/filemove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MoveFileNoReplace : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    QString path(const char *name) const { return temp.filePath(QString::fromUtf8(name)); }

    void write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir temp;
};

TEST_F(MoveFileNoReplace, MovesTheFileWithItsBytes)
{
    write(path("config.ini"), "[Main]\r\n");
    EXPECT_TRUE(os::moveFileNoReplace(path("config.ini"), path("config_20240301210507.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("config.ini")));
    EXPECT_EQ(read(path("config_20240301210507.txt")), QByteArray("[Main]\r\n"));
}

TEST_F(MoveFileNoReplace, ExistingTargetIsNeverReplaced)
{
    write(path("config.ini"), "new");
    write(path("config_20240301210507.txt"), "old backup");
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("config_20240301210507.txt")));
    EXPECT_EQ(read(path("config.ini")), QByteArray("new"));
    EXPECT_EQ(read(path("config_20240301210507.txt")), QByteArray("old backup"));
}

TEST_F(MoveFileNoReplace, ExistingFolderAsTargetIsLeftAlone)
{
    write(path("config.ini"), "new");
    ASSERT_TRUE(QDir().mkdir(path("taken")));
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("taken")));
    EXPECT_EQ(read(path("config.ini")), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(path("taken")).isDir());
}

TEST_F(MoveFileNoReplace, MissingSourceFails)
{
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("backup.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("backup.txt")));
}

TEST_F(MoveFileNoReplace, MissingTargetFolderFails)
{
    write(path("config.ini"), "kept");
    EXPECT_FALSE(os::moveFileNoReplace(path("config.ini"), path("nowhere/backup.txt")));
    EXPECT_EQ(read(path("config.ini")), QByteArray("kept"));
}

TEST_F(MoveFileNoReplace, RelativeNamesStartFromTheWorkingFolder)
{
    write(path("config.ini"), "here");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    const bool moved = os::moveFileNoReplace(QStringLiteral("config.ini"), QStringLiteral("config_1.txt"));
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_TRUE(moved);
    EXPECT_EQ(read(path("config_1.txt")), QByteArray("here"));
}

} // namespace
