// A TForm1 built in a temporary working folder with its timer held and its boxes captured.
#pragma once

#include "form/Unit1.h"
#include "platform/dialog_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(previous);
    }

    // The translation table: a small workbook of our own under the name the window looks for.
    void provideTable()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRIM_TEST_DATA "/form/table.xls"), folder.filePath("traduction.xls")));
    }
    void start() { form = std::make_unique<TForm1>(nullptr, TForm1::TimerStart::Held); }
    void startShown()
    {
        start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QTemporaryDir folder;
    QString previous;
    DialogCapture capture;
    std::unique_ptr<TForm1> form;
};
