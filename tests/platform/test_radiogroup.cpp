// The radio group runs its handler exactly once whenever another item becomes the chosen
// one, by the user or by code, and never for the item already chosen.
#include "platform/radiogroup.h"
#include "support/dialog_capture.h"

#include "os/errors.h"

#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A radio button takes clicks on its circle and caption only, so tests click on the circle.
void pick(TRadioGroup *group, int index)
{
    // The click lands 6 pixels in from the button's left edge, at half its height.
    QRadioButton *button = group->Button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The group is a child of window, which deletes it, so the test never deletes it. The handler
// records ItemIndex at the moment it runs, which shows whether the new index is already in place
// when the handler is called.
struct RadioGroupFixture : ::testing::Test {
    QWidget window;
    TRadioGroup *group = new TRadioGroup(&window);
    std::vector<int> seen; // the item index as the handler saw it, one entry per run

    void SetUp() override
    {
        group->setGeometry(8, 55, 185, 60);
        group->setTitle("Choice target language:");
        // No index is set here, so each test starts with nothing chosen, at index -1.
        group->SetItems({"English", QString::fromUtf8("Français"), "Nederlands"});
        group->OnClick = [this] { seen.push_back(group->ItemIndex()); };
        window.resize(300, 200);
        window.show();
    }
};

TEST_F(RadioGroupFixture, StartsWithNoItemChosen)
{
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->Items(), QStringList({"English", QString::fromUtf8("Français"), "Nederlands"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group->Button(i)->isChecked());
}

// indexes are given to SetItemIndex in turn; seen is the log the handler must have written by the
// end, one entry per change.
struct CodeCase {
    const char *name;
    std::vector<int> indexes; // set one after the other
    std::vector<int> seen;
};

class RadioGroupByCode : public RadioGroupFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(RadioGroupByCode, RunsTheHandlerOnlyOnChangeWithTheNewIndexInPlace)
{
    for (int index : GetParam().indexes)
        group->SetItemIndex(index);
    EXPECT_EQ(seen, GetParam().seen);
    EXPECT_EQ(group->ItemIndex(), GetParam().indexes.back());
    EXPECT_TRUE(group->Button(GetParam().indexes.back())->isChecked());
}

// "same_index_twice" shows that setting the chosen index again runs nothing; "back_and_forth"
// shows that going back to an earlier item counts as a change each time.
INSTANTIATE_TEST_SUITE_P(Cases, RadioGroupByCode,
                         ::testing::Values(CodeCase{"first_choice", {1}, {1}},
                                           CodeCase{"same_index_twice", {1, 1}, {1}},
                                           CodeCase{"two_different", {1, 2}, {1, 2}},
                                           CodeCase{"back_and_forth", {0, 2, 0}, {0, 2, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RadioGroupFixture, SettingMinusOneWhileUnchosenRunsNothing)
{
    group->SetItemIndex(-1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(RadioGroupFixture, ErrorOfTheHandlerRunFromCodeReachesTheCaller)
{
    // An error from the handler run from code must reach the caller instead of being shown: no
    // message box may appear, and the index stays at 2 although the handler threw.
    DialogCapture capture;
    group->OnClick = [] { throw Exception("bad"); };
    EXPECT_THROW(group->SetItemIndex(2), Exception);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(RadioGroupFixture, UserPickOfAnotherItemRunsTheHandlerOnce)
{
    pick(group, 1);
    EXPECT_EQ(seen, std::vector<int>({1}));
    pick(group, 2);
    EXPECT_EQ(seen, std::vector<int>({1, 2}));
    EXPECT_TRUE(group->Button(2)->isChecked());
}

TEST_F(RadioGroupFixture, UserPickOfTheChosenItemRunsNothing)
{
    group->SetItemIndex(1);
    // The set by code ran the handler once; clearing the log leaves only what the click does.
    seen.clear();
    pick(group, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST_F(RadioGroupFixture, ClickOnTheFrameRunsNothing)
{
    // One click near the bottom right corner and one on the top line by the caption; neither falls
    // on a button.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() - 3, group->height() - 3));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(20, 4));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(group->ItemIndex(), -1);
}

TEST_F(RadioGroupFixture, UserPickAfterAPickByCodeRunsOnce)
{
    // The set by code logs 0 and the user's pick logs 2, each exactly once.
    group->SetItemIndex(0);
    pick(group, 2);
    EXPECT_EQ(seen, std::vector<int>({0, 2}));
}

TEST_F(RadioGroupFixture, UserPickErrorIsShownNotThrown)
{
    DialogCapture capture;
    group->OnClick = [] { throw Exception("bad"); };
    pick(group, 0);
    // A user pick whose handler throws gives exactly one message box, holding the error text
    // followed by a period.
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "bad.");
}

// The caption sits on the frame's top line, as the platform draws a group, and every item
// lies inside the frame below it.
TEST_F(RadioGroupFixture, CaptionOnTheFrameLineAndItemsInsideTheFrame)
{
    const QImage image = group->grab().toImage();
    // The scanned column lies 6 pixels from the right edge, where only background and frame are
    // drawn.
    const int x = group->width() - 6; // right of the caption and of the items' texts
    // The pixel in row 0 serves as the background; the first pixel below it that differs is taken
    // as the frame's top line.
    const QRgb outside = image.pixel(x, 0);
    int frameTop = -1;
    for (int y = 0; y < image.height() && frameTop < 0; ++y)
        if (image.pixel(x, y) != outside)
            frameTop = y;
    const int captionHeight = group->fontMetrics().height();
    ASSERT_GE(frameTop, 0);
    // A top line higher than one caption height means the line runs through the caption and not
    // below it.
    EXPECT_LT(frameTop, captionHeight) << "the frame's top line runs through the caption";

    for (int i = 0; i < 3; ++i) {
        const QRect item = group->Button(i)->geometry();
        EXPECT_GT(item.top(), frameTop) << "item " << i;
        EXPECT_GE(item.top(), captionHeight) << "item " << i;
        EXPECT_LT(item.bottom(), group->height() - 1) << "item " << i;
        EXPECT_GT(item.left(), 0) << "item " << i;
        EXPECT_LT(item.right(), group->width() - 1) << "item " << i;
    }
    // The items are spaced evenly: the gap from the first to the second equals the gap from the
    // second to the third.
    EXPECT_EQ(group->Button(1)->y() - group->Button(0)->y(), group->Button(2)->y() - group->Button(1)->y());
}

TEST_F(RadioGroupFixture, ItemsAndIndexAreProperties)
{
    TRadioGroup other;
    // Setting by property name must reach the same state as the setters, down to the button for
    // index 0 being checked.
    other.setProperty("Items", QStringList({"NO", "YES", "BOTH"}));
    other.setProperty("ItemIndex", 0);
    EXPECT_EQ(other.ItemIndex(), 0);
    EXPECT_EQ(other.Items().size(), 3);
    EXPECT_TRUE(other.Button(0)->isChecked());
}

} // namespace
