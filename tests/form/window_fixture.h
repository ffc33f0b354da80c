// The window started in a temporary working folder with a small translation table of our own.
#pragma once

#include "support/form_fixture.h"

#include <QTest>

class WindowFixture : public FormFixture {
protected:
    // A small workbook of our own under the name the window looks for.
    void provideTable()
    {
        copyIn(QStringLiteral(BRIM_TEST_DATA "/form/table.xls"), QStringLiteral("traduction.xls"));
    }

    void startShown()
    {
        start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};
