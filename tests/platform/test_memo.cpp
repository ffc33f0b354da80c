// The memo as a list of lines with CR LF breaks, and its size and font.
#include "platform/memo.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Memo, AppendEndsEveryLineWithCrLf)
{
    // Each appended line gets its own CR LF, the last one included, while Lines returns the lines
    // without their breaks.
    TMemo memo;
    memo.Append("[Main]");
    EXPECT_EQ(memo.Text(), "[Main]\r\n");
    memo.Append("AutoResolution=NO");
    EXPECT_EQ(memo.Text(), "[Main]\r\nAutoResolution=NO\r\n");
    EXPECT_EQ(memo.Lines(), QStringList({"[Main]", "AutoResolution=NO"}));
}

TEST(Memo, ClearRemovesTheWholeText)
{
    TMemo memo;
    memo.Append("a");
    memo.Clear();
    EXPECT_EQ(memo.Text(), "");
    EXPECT_TRUE(memo.Lines().isEmpty());
    // After Clear the text starts over, with no leftover break before the new line.
    memo.Append("b");
    EXPECT_EQ(memo.Text(), "b\r\n");
}

TEST(Memo, AppendedEmptyLineCounts)
{
    TMemo memo;
    // An empty line still adds its own CR LF, so Lines keeps it as an empty entry ahead of "x".
    memo.Append("");
    memo.Append("x");
    EXPECT_EQ(memo.Text(), "\r\nx\r\n");
    EXPECT_EQ(memo.Lines(), QStringList({"", "x"}));
}

// A folder name may hold a no-break space or a line separator; the file must get them as typed.
TEST(Memo, TextKeepsNoBreakSpacesAndLineSeparators)
{
    TMemo memo;
    const QString value = QStringLiteral("GridDest=C:\\a\u00A0b\u2028c");
    memo.Append(value);
    // U+2028 must not be taken as a break: the text is kept as given and Lines still holds a
    // single entry.
    EXPECT_EQ(memo.Text(), value + "\r\n");
    EXPECT_EQ(memo.Lines(), QStringList({value}));
}

TEST(Memo, TextIsAsTheUserLeftItAfterDeletingTheFinalBreak)
{
    QWidget window;
    auto *memo = new TMemo(&window);
    memo->resize(300, 100);
    window.show();
    memo->Append("[Main]");
    memo->Append("Cycle=30");
    // Backspace at the very end removes the final CR LF, so Text has no trailing break while Lines
    // is unchanged; the key typed next joins the last line, giving "Cycle=300".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->Text(), "[Main]\r\nCycle=30");
    EXPECT_EQ(memo->Lines(), QStringList({"[Main]", "Cycle=30"}));
    QTest::keyClicks(memo, "0");
    EXPECT_EQ(memo->Text(), "[Main]\r\nCycle=300");
}

TEST(Memo, SetLinesReplacesTheText)
{
    TMemo memo;
    memo.setPlainText("Memo1");
    memo.SetLines({"[Main]", "Language=fr"});
    EXPECT_EQ(memo.Lines(), QStringList({"[Main]", "Language=fr"}));
    EXPECT_EQ(memo.Text(), "[Main]\r\nLanguage=fr\r\n");
}

struct SizeCase {
    const char *name;
    int points;
    int pixels;
};

class MemoFontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MemoFontSize, PointsAreHeldAsPixelsAtNinetySixDpi)
{
    TMemo memo;
    // Points become pixels at 96 per 72, rounded to the nearest: 8 gives 10.67 and so 11, 7 gives
    // 9.33 and so 9, and 18 gives exactly 24, while FontSize still reports the points given.
    memo.SetFontSize(GetParam().points);
    EXPECT_EQ(memo.font().pixelSize(), GetParam().pixels);
    EXPECT_EQ(memo.FontSize(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoFontSize,
                         ::testing::Values(SizeCase{"eight", 8, 11}, SizeCase{"eighteen", 18, 24},
                                           SizeCase{"seven", 7, 9}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Memo, HeightChangesKeepTheWidth)
{
    TMemo memo;
    memo.setGeometry(236, 23, 1136, 65);
    // SetHeight changes only the height; the width of 1136 and the position (236, 23) set by
    // setGeometry must stay.
    memo.SetHeight(745);
    EXPECT_EQ(memo.Height(), 745);
    EXPECT_EQ(memo.width(), 1136);
    EXPECT_EQ(memo.pos(), QPoint(236, 23));
}

} // namespace
