// The workbook import into a grid: sizes, placement from A1, and a failure that leaves the
// grid as it was.
#include "platform/excelimport.h"
#include "platform/stringgrid.h"

#include "os/errors.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString dataDir = QStringLiteral(BRIM_TEST_DATA "/form");

struct ImportFixture : ::testing::Test {
    TAdvStringGrid grid;
    TAdvGridExcelImport import;

    void SetUp() override
    {
        grid.SetColCount(5);
        grid.SetRowCount(10);
        import.SetGrid(&grid);
    }
};

TEST_F(ImportFixture, SheetCellA1LandsInGridCellZeroZero)
{
    import.Import(dataDir + "/table.xls");
    EXPECT_EQ(grid.Cells(0, 0), "key");
    EXPECT_EQ(grid.Cells(3, 0), "Nederlands");
    EXPECT_EQ(grid.Cells(0, 1), "Label7.Caption");
    EXPECT_EQ(grid.Cells(2, 1), "Bonjour");
    EXPECT_EQ(grid.Cells(0, 2), "");
    EXPECT_EQ(grid.Cells(1, 3), "x");
}

TEST_F(ImportFixture, GridTakesTheSheetsSize)
{
    import.Import(dataDir + "/table.xls");
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), 4);
}

TEST_F(ImportFixture, GridIsEmptiedFirst)
{
    grid.SetCells(4, 8, "old");
    grid.SetCells(1, 1, "old");
    import.Import(dataDir + "/table.xls");
    EXPECT_EQ(grid.Cells(4, 8), "");
    EXPECT_EQ(grid.Cells(1, 1), "Hello");
}

TEST_F(ImportFixture, SheetOfOneRowKeepsTheRowCount)
{
    import.Import(dataDir + "/one_row.xls");
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), "row");
}

// The model keeps only the cells given a text: the 65536 rows of the tallest sheet cost nothing
// for the rows between.
TEST_F(ImportFixture, TallestSheetTakesAllItsRows)
{
    import.Import(QStringLiteral(BRIM_TEST_DATA "/xls/syn_tall.xls"));
    EXPECT_EQ(grid.RowCount(), 65536);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), "top");
    EXPECT_EQ(grid.Cells(2, 65535), "bottom");
    EXPECT_EQ(grid.Cells(2, 30000), "");
}

TEST_F(ImportFixture, RelativeNameIsTakenFromTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(dataDir);
    import.Import("table.xls");
    QDir::setCurrent(before);
    EXPECT_EQ(grid.Cells(1, 1), "Hello");
}

struct FailureCase {
    const char *name;
    const char *file;
};

class ImportFailure : public ImportFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportFailure, ThrowsAndLeavesTheGridUntouched)
{
    grid.SetCells(2, 3, "kept");
    QString message;
    try {
        import.Import(dataDir + "/" + GetParam().file);
    } catch (const Exception &error) {
        message = error.Message();
    }
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(GetParam().file)) << message.toStdString();
    EXPECT_EQ(grid.Cells(2, 3), "kept");
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.ColCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportFailure,
                         ::testing::Values(FailureCase{"missing", "no_such_file.xls"},
                                           FailureCase{"not_a_workbook", "not_a_workbook.xls"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
