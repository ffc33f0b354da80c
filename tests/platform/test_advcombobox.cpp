// The labelled combo: its handler for the user's changes only, and its late label.
#include "platform/advcombobox.h"
#include "support/dialog_capture.h"

#include "os/errors.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ComboFixture : ::testing::Test {
    QWidget window;
    TAdvComboBox *combo = new TAdvComboBox(&window);
    QStringList seen; // the text as the handler saw it, one entry per run

    void SetUp() override
    {
        for (int i = 0; i <= 10; ++i)
            combo->addItem(QString::number(i));
        combo->setCurrentIndex(0);
        combo->setGeometry(498, 94, 40, 21);
        combo->OnChange = [this] { seen << combo->Text(); };
        window.resize(700, 200);
        window.show();
    }
};

TEST_F(ComboFixture, EachKeystrokeRunsTheHandlerWithTheResultingText)
{
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "10");
    EXPECT_EQ(seen, QStringList({"1", "10"}));
    EXPECT_EQ(combo->Text(), "10");
}

TEST_F(ComboFixture, TypingNeverAddsCharacters)
{
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_1);
    EXPECT_EQ(combo->Text(), "1");
    EXPECT_EQ(seen, QStringList({"1"}));
}

// Ending the edit (Enter, or the focus moving on) neither edits the text nor picks an item,
// so it runs nothing, also when the typed text names an item of the list.
TEST_F(ComboFixture, EndOfTheEditRunsNothingMore)
{
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_1);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Enter);
    // The offscreen platform moves no real focus: the signal a focus change gives.
    Q_EMIT combo->lineEdit()->editingFinished();
    EXPECT_EQ(seen, QStringList({"1"}));
    EXPECT_EQ(combo->Text(), "1");
}

TEST_F(ComboFixture, BackspaceRunsTheHandler)
{
    combo->lineEdit()->setText("12");
    combo->lineEdit()->end(false);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(seen, QStringList({"1"}));
}

TEST_F(ComboFixture, PickWithTheKeyboardRunsTheHandlerOnce)
{
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->Text(), "1");
    EXPECT_EQ(seen, QStringList({"1"}));
}

TEST_F(ComboFixture, SettingTheTextFromCodeRunsNothing)
{
    combo->SetText("3");
    combo->SetText("abc");
    EXPECT_EQ(combo->Text(), "abc");
    EXPECT_TRUE(seen.empty());
}

TEST_F(ComboFixture, UserChangeErrorIsShownNotThrown)
{
    DialogCapture capture;
    combo->OnChange = [] { throw EConvertError("''a'' n'est pas une valeur enti\u00e8re valide"); };
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_A);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "''a'' n'est pas une valeur enti\u00e8re valide.");
}

TEST_F(ComboFixture, LabelExistsOnlyFromItsFirstCaption)
{
    EXPECT_EQ(combo->Label(), nullptr);
    combo->SetLabelCaption("Number of Vision instruments:");
    ASSERT_NE(combo->Label(), nullptr);
    EXPECT_EQ(combo->Label()->text(), "Number of Vision instruments:");
    EXPECT_EQ(combo->Label()->geometry().right() + 1 + AttachedLabel::gap, combo->x());
    EXPECT_LE(qAbs(combo->Label()->geometry().center().y() - combo->geometry().center().y()), 1);
    EXPECT_TRUE(combo->Label()->isVisible());
    EXPECT_TRUE(seen.empty());
}

TEST_F(ComboFixture, LabelIsShownAndHiddenWithTheCombo)
{
    combo->SetVisibleEx(false);
    combo->SetLabelCaption("Count");
    EXPECT_FALSE(combo->Label()->isVisible());
    combo->SetVisibleEx(true);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(combo->Label()->isVisible());
    combo->SetVisibleEx(false);
    EXPECT_FALSE(combo->Label()->isVisible());
}

} // namespace

namespace {

TEST(AdvComboBoxText, LongTextIsStoredWhole)
{
    TAdvComboBox combo;
    const QString longValue(100000, QLatin1Char('7'));
    combo.SetText(longValue);
    EXPECT_EQ(combo.Text().size(), longValue.size());
}

} // namespace
