// The grid that keeps cells beyond its row count.
#include "platform/stringgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three columns and eleven rows, columns 256 pixels wide and rows 16 high; each test starts from
// this.
struct GridFixture : ::testing::Test {
    TAdvStringGrid grid;

    void SetUp() override
    {
        grid.SetColCount(3);
        grid.SetRowCount(11);
        grid.SetDefaultColWidth(256);
        grid.SetDefaultRowHeight(16);
    }
};

TEST_F(GridFixture, CellsNeverSetReadEmptyAndWithoutColour)
{
    // (7, 40) lies far outside the 3 by 11 grid and still reads empty, just as a colour read at
    // row 99 gives clNone.
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(7, 40), "");
    EXPECT_EQ(grid.GetColors(2, 1), clNone);
    EXPECT_EQ(grid.GetColors(2, 99), clNone);
}

TEST_F(GridFixture, ShrinkingHidesRowsWithoutErasingThem)
{
    grid.SetCells(1, 5, "typed");
    grid.ColorRect(2, 5, 2, 5, clGreen);
    // Shrinking to 3 rows hides row 5 but keeps its text and colour; growing back to 7 shows them
    // again through the model, whose index takes the row before the column.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 5), "typed");
    EXPECT_EQ(grid.GetColors(2, 5), clGreen);
    grid.SetRowCount(7);
    EXPECT_EQ(grid.model()->index(5, 1).data().toString(), "typed");
    // clGreen reaches the view as pure green, 0, 255, 0.
    EXPECT_EQ(grid.model()->index(5, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
}

TEST_F(GridFixture, CellsBeyondTheRowCountCanBeWrittenAndColoured)
{
    // Rows 4 to 6 lie beyond the 3 rows shown, yet writes and colours there are kept.
    grid.SetRowCount(3);
    grid.SetCells(1, 6, "later");
    grid.ColorRect(2, 4, 2, 6, clRed);
    EXPECT_EQ(grid.Cells(1, 6), "later");
    for (int row = 4; row <= 6; ++row)
        EXPECT_EQ(grid.GetColors(2, row), clRed);
    // Row 3 is just above the coloured range and must stay uncoloured.
    EXPECT_EQ(grid.GetColors(2, 3), clNone);
}

TEST_F(GridFixture, ColorRectIsInclusive)
{
    // The rectangle is given as left, top, right, bottom, and both corners get the colour; the
    // cells just outside it on the left and below do not.
    grid.ColorRect(1, 1, 2, 2, clYellow);
    EXPECT_EQ(grid.GetColors(1, 1), clYellow);
    EXPECT_EQ(grid.GetColors(2, 2), clYellow);
    EXPECT_EQ(grid.GetColors(0, 1), clNone);
    EXPECT_EQ(grid.GetColors(1, 3), clNone);
    EXPECT_EQ(grid.model()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
}

TEST_F(GridFixture, CurrentCellBelowTheNewLastRowMovesUpToIt)
{
    // Row 8 is past the last row once only 3 remain, so the current cell moves to row 2 and keeps
    // column 1.
    grid.setCurrentIndex(grid.model()->index(8, 1));
    grid.SetRowCount(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.currentIndex().column(), 1);
}

TEST_F(GridFixture, FixedRowAndColumnAreNeitherEditableNorSelectable)
{
    const auto *model = grid.model();
    // Row 0 and column 0 are the fixed header cells, while the inner cells can be edited and
    // selected.
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(2, 2)) & Qt::ItemIsSelectable);
    // Code may still write them, the header of the path column for one.
    grid.SetCells(1, 0, "please edit with correct path...");
    EXPECT_EQ(grid.Cells(1, 0), "please edit with correct path...");
}

TEST_F(GridFixture, EditingInPlaceStoresTheText)
{
    // setData with the edit role is how an in-place editor stores its text, so a true return and
    // the text read back show that edits reach Cells.
    EXPECT_TRUE(grid.model()->setData(grid.model()->index(1, 1), "/data/trace", Qt::EditRole));
    EXPECT_EQ(grid.Cells(1, 1), "/data/trace");
}

// The cell takes each keystroke at once, so the once-a-second folder check sees what the user
// is typing before the editor closes; the cursor stays where the user puts it.
TEST_F(GridFixture, TypingInACellStoresEachKeystroke)
{
    grid.resize(800, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(grid.model()->index(1, 1));
    // A printable key on the current cell opens its editor with that character already typed into
    // it.
    QTest::keyClick(&grid, Qt::Key_Slash); // opens the editor with the character typed
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid.Cells(1, 1), "/");
    QTest::keyClicks(editor, "dat");
    EXPECT_EQ(grid.Cells(1, 1), "/dat");
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_EQ(grid.Cells(1, 1), "/data");
    // With the cursor after "/", the "x" is inserted there, and the cursor must end just after it,
    // at 2, instead of jumping to the end.
    editor->setCursorPosition(1);
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(grid.Cells(1, 1), "/xdata");
    EXPECT_EQ(editor->cursorPosition(), 2);
    // Return closes the editor and the text stays as it was typed.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.Cells(1, 1), "/xdata");
}

TEST_F(GridFixture, ColumnWidthsStartAtTheDefaultAndCanBeSet)
{
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid.ColWidths(col), 256);
    grid.SetColWidths(0, 150);
    grid.SetColWidths(1, 1000);
    grid.SetColWidths(2, 50);
    EXPECT_EQ(grid.ColWidths(0), 150);
    EXPECT_EQ(grid.ColWidths(1), 1000);
    EXPECT_EQ(grid.ColWidths(2), 50);
    // Rows keep the default height of 16 down to the last row, index 10.
    EXPECT_EQ(grid.verticalHeader()->sectionSize(10), 16);
}

TEST_F(GridFixture, RowsAddedLaterTakeTheDefaultHeight)
{
    grid.SetRowCount(3);
    grid.SetRowCount(7);
    // Row 6 was gone after the shrink to 3, yet it takes the default height when the count grows
    // again.
    EXPECT_EQ(grid.verticalHeader()->sectionSize(6), 16);
}

TEST_F(GridFixture, ClearEmptiesTextsAndKeepsColours)
{
    grid.SetCells(1, 1, "a");
    grid.SetCells(3, 20, "b");
    grid.ColorRect(2, 1, 2, 1, clGreen);
    // Clear empties texts even beyond the row count, as at (3, 20), but keeps the colours.
    grid.Clear();
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(3, 20), "");
    EXPECT_EQ(grid.GetColors(2, 1), clGreen);
}

TEST(StringGrid, CountsAndSizesAreProperties)
{
    TAdvStringGrid grid;
    // Counts and sizes set by property name must read back through both the getters and
    // property().
    grid.setProperty("ColCount", 5);
    grid.setProperty("RowCount", 10);
    grid.setProperty("DefaultRowHeight", 22);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.DefaultRowHeight(), 22);
    EXPECT_EQ(grid.property("RowCount").toInt(), 10);
}

} // namespace
