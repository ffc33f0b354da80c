// Starts the window in a temporary working folder, as a user would start the program there,
// with the boxes taken by the test instead of shown and the timer left to the test.
#pragma once

#include "form/Unit1.h"
#include "support/dialog_capture.h"
#include "support/file_helpers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    // The shipped translation table, copied into the working folder.
    void withShippedTable()
    {
        copyIn(QStringLiteral(BRIM_SOURCE_DIR "/resources/traduction.xls"), "traduction.xls");
    }

    void copyIn(const QString &source, const QString &name)
    {
        QFile::remove(path(name));
        ASSERT_TRUE(QFile::copy(source, path(name))) << source.toStdString();
    }

    // Files of the working folder, by name.
    void writeFile(const QString &name, const QByteArray &bytes) { ::writeFile(path(name), bytes); }
    QByteArray readFile(const QString &name) const { return ::readFile(path(name)); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Builds the window: FormCreate runs inside; Timer1 stays stopped, ticks are the test's.
    TForm1 &start()
    {
        form = std::make_unique<TForm1>(nullptr, TForm1::TimerStart::Held);
        return *form;
    }

    std::vector<QString> errorTexts() const
    {
        std::vector<QString> texts;
        for (const auto &d : dialogs)
            if (d.kind == DialogKind::Error)
                texts.push_back(d.text);
        return texts;
    }

    QTemporaryDir dir;
    QString previousDir;
    DialogCapture capture;
    std::vector<CapturedBox> &dialogs = capture.boxes;
    std::unique_ptr<TForm1> form;
};
