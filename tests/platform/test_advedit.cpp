// The labelled edit box: its label beside it, its colour, its text.
#include "platform/advedit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct AdvEditFixture : ::testing::Test {
    QWidget window;
    // The window owns the box through Qt's parent link, so it is deleted with the window.
    TAdvEdit *edit = new TAdvEdit(&window);

    void SetUp() override
    {
        window.resize(1000, 300);
        edit->setGeometry(387, 99, 121, 21);
        // The caption is set before the window shows, so the label must already be placed by the
        // time it appears.
        edit->SetLabelCaption("Prefix:");
        window.show();
    }
};

TEST_F(AdvEditFixture, LabelStandsLeftOfTheBoxCentredVertically)
{
    QLabel *label = edit->Label();
    ASSERT_NE(label, nullptr);
    // The label is a sibling under the same parent, not a child of the box, which lets it sit
    // outside the box's rectangle.
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(label->text(), "Prefix:");
    // right() is the label's last pixel column, so right() + 1 is the first column past it; adding
    // the gap lands on the box's left edge.
    EXPECT_EQ(label->geometry().right() + 1 + AttachedLabel::gap, edit->x());
    // Centres may differ by one pixel when the two heights round differently.
    EXPECT_LE(qAbs(label->geometry().center().y() - edit->geometry().center().y()), 1);
    EXPECT_TRUE(label->isVisible());
}

TEST_F(AdvEditFixture, LongerCaptionReachesFurtherLeft)
{
    const int shortLeft = edit->Label()->x();
    edit->SetLabelCaption("Prefix: Quel est le pr\u00e9fixe des fichiers .tra?");
    // The longer caption keeps the label's right edge fixed, so the label grows to the left.
    EXPECT_LT(edit->Label()->x(), shortLeft);
    EXPECT_EQ(edit->Label()->geometry().right() + 1 + AttachedLabel::gap, edit->x());
    EXPECT_EQ(edit->LabelCaption(), "Prefix: Quel est le pr\u00e9fixe des fichiers .tra?");
}

TEST_F(AdvEditFixture, LabelFollowsTheBoxWhenMovedAndHidden)
{
    edit->move(500, 150);
    // After the move the label ends the gap away from the box's new left edge at 500.
    EXPECT_EQ(edit->Label()->geometry().right() + 1 + AttachedLabel::gap, 500);
    EXPECT_LE(qAbs(edit->Label()->geometry().center().y() - edit->geometry().center().y()), 1);
    edit->hide();
    EXPECT_FALSE(edit->Label()->isVisible());
    edit->show();
    EXPECT_TRUE(edit->Label()->isVisible());
}

TEST_F(AdvEditFixture, ColourIsWindowUntilSetAndThenKept)
{
    EXPECT_EQ(edit->ColorEx(), clWindow);
    edit->SetColorEx(clGreen);
    EXPECT_EQ(edit->ColorEx(), clGreen);
    // The colour is the box's base in every state, so focus does not change it.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit->palette().color(group, QPalette::Base), QColor(0, 255, 0));
    edit->setFocus();
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(0, 255, 0));
}

TEST_F(AdvEditFixture, TextIsStoredUnchanged)
{
    // Blanks at both ends and the dots are kept exactly as given.
    edit->SetText("  ...GridDest ");
    EXPECT_EQ(edit->Text(), "  ...GridDest ");
}

TEST_F(AdvEditFixture, LongTextIsStoredWhole)
{
    const QString longValue(100000, QLatin1Char('x'));
    edit->SetText(longValue);
    EXPECT_EQ(edit->Text().size(), longValue.size());
}

TEST(AdvEdit, LabelCaptionIsAProperty)
{
    QWidget window;
    auto *edit = new TAdvEdit(&window);
    edit->setGeometry(300, 10, 100, 21);
    // Setting the caption through the Qt property system has the same effect as SetLabelCaption,
    // placement included.
    edit->setProperty("LabelCaption", QString("Visible"));
    EXPECT_EQ(edit->Label()->text(), "Visible");
    EXPECT_EQ(edit->Label()->geometry().right() + 1 + AttachedLabel::gap, 300);
}

TEST(AdvEdit, HiddenBoxKeepsItsLabelHiddenWhenTheParentShows)
{
    QWidget window;
    auto *edit = new TAdvEdit(&window);
    edit->SetLabelCaption("Cycle");
    edit->hide();
    window.show();
    // Showing the parent would show every child not hidden on its own; the label follows the box
    // instead.
    EXPECT_FALSE(edit->Label()->isVisible());
}

} // namespace
