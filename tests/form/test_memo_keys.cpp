// Tab and Shift+Tab typed in the composing memo move the focus along the window's tab order.
#include "form/window_fixture.h"

#include <QApplication>

namespace {

class MemoKeys : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        provideTable();
        startShown();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Memo2->setFocus(Qt::OtherFocusReason);
        textBefore = form->Memo2->Text();
    }

    // The control that holds the focus, or the radio group whose button holds it.
    QWidget *focusedControl() const
    {
        QWidget *widget = QApplication::focusWidget();
        if (widget && form->RG_langue->isAncestorOf(widget))
            return form->RG_langue;
        return widget;
    }

    QString textBefore;
};

TEST_F(MemoKeys, TabGoesOnToTheLanguageGroup)
{
    ASSERT_EQ(focusedControl(), form->Memo2);
    QTest::keyClick(form->Memo2, Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->RG_langue);
    EXPECT_EQ(form->Memo2->Text(), textBefore);
}

TEST_F(MemoKeys, ShiftTabGoesBackToTheLastVisibleControl)
{
    ASSERT_EQ(focusedControl(), form->Memo2);
    QTest::keyClick(form->Memo2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedControl(), form->Button5);
    EXPECT_EQ(form->Memo2->Text(), textBefore);
}

} // namespace
