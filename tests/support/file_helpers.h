// Small file helpers shared by the tests that work on real folders.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Creates or empties the file and writes the bytes; a failure fails the calling test.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// The file's bytes, or "<missing>" when it cannot be read, so a lost file shows in the failure.
inline QByteArray readFile(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}
