// Buttons run their handler from code at once, hidden or not, and guard the user's clicks.
#include "platform/button.h"
#include "support/dialog_capture.h"

#include "os/errors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ButtonFixture : ::testing::Test {
    QWidget window;
    // The window owns the button; it is only shown in the tests that click it with the mouse.
    TButton *button = new TButton(&window);
    int runs = 0;

    void SetUp() override
    {
        button->setGeometry(10, 10, 80, 25);
        button->OnClick = [this] { ++runs; };
    }
};

TEST_F(ButtonFixture, ClickFromCodeRunsTheHandlerWhileHidden)
{
    button->hide();
    // Click() runs the handler directly rather than through a mouse event, so a hidden button
    // still runs it.
    button->Click();
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonFixture, ClickFromCodePassesTheErrorToTheCaller)
{
    DialogCapture capture;
    button->OnClick = [] { throw Exception("broken"); };
    // From code the exception reaches the caller and no box appears; only the user's clicks are
    // guarded.
    EXPECT_THROW(button->Click(), Exception);
    EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(ButtonFixture, UserClickRunsTheHandlerOnce)
{
    window.show();
    // The window is shown first so the button can receive the mouse event.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonFixture, UserClickShowsTheErrorInsteadOfThrowing)
{
    DialogCapture capture;
    button->OnClick = [] { throw Exception("broken"); };
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].kind, DialogKind::Error);
    // The shown text gains a full stop under ErrorBoxText's rule.
    EXPECT_EQ(capture.boxes[0].text, "broken.");
}

TEST_F(ButtonFixture, ClickWithoutHandlerDoesNothing)
{
    // With no handler, Click() does nothing and raises no error.
    button->OnClick = nullptr;
    button->Click();
    EXPECT_EQ(runs, 0);
}

} // namespace
