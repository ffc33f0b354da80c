// The workbook import into a grid: sizes, placement from A1, and a failure that leaves the
// grid as it was.
#include "platform/excelimport.h"
#include "platform/stringgrid.h"

#include "os/errors.h"
#include "support/guarded_child.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Folder of the workbooks for most tests here; BRIM_TEST_DATA is a string literal joined at
// compile time to the subfolder after it.
const QString dataDir = QStringLiteral(BRIM_TEST_DATA "/form");

// Each test starts from a grid of 5 columns and 10 rows tied to the importer, so a sheet's size,
// or a failed import, shows against these counts.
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

// Cells takes the column first and then the row: sheet cell A1 is read back at Cells(0, 0), and
// the "x" at Cells(1, 3) lies in sheet column B, row 4.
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
    // The fixture's 10 rows and 5 columns both give way to the sheet's 4 by 4, so the grid may
    // shrink as well as grow.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), 4);
}

TEST_F(ImportFixture, GridIsEmptiedFirst)
{
    // (4, 8) lies outside the sheet's 4 by 4 and (1, 1) inside it; afterwards the first must read
    // empty and the second must carry the sheet's text.
    grid.SetCells(4, 8, "old");
    grid.SetCells(1, 1, "old");
    import.Import(dataDir + "/table.xls");
    EXPECT_EQ(grid.Cells(4, 8), "");
    EXPECT_EQ(grid.Cells(1, 1), "Hello");
}

TEST_F(ImportFixture, SheetOfOneRowKeepsTheRowCount)
{
    import.Import(dataDir + "/one_row.xls");
    // The columns follow the sheet, while the row count stays at the fixture's 10 instead of
    // dropping to 1.
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), "row");
}

// The model keeps only the cells given a text: the 65536 rows of the tallest sheet cost nothing
// for the rows between.
TEST_F(ImportFixture, TallestSheetTakesAllItsRows)
{
    import.Import(QStringLiteral(BRIM_TEST_DATA "/xls/syn_tall.xls"));
    // Row index 65535 is the last of 65536 rows; row 30000 lies between the two filled cells and
    // must read empty.
    EXPECT_EQ(grid.RowCount(), 65536);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), "top");
    EXPECT_EQ(grid.Cells(2, 65535), "bottom");
    EXPECT_EQ(grid.Cells(2, 30000), "");
}

TEST_F(ImportFixture, RelativeNameIsTakenFromTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    // The working folder is restored before any check, so a failing expectation cannot leave later
    // tests resolving names from the data folder.
    QDir::setCurrent(dataDir);
    import.Import("table.xls");
    QDir::setCurrent(before);
    EXPECT_EQ(grid.Cells(1, 1), "Hello");
}

// name becomes the suffix of the instantiated test; file is both the name opened in the data
// folder and the text the error message must contain.
struct FailureCase {
    const char *name;
    const char *file;
};

class ImportFailure : public ImportFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportFailure, ThrowsAndLeavesTheGridUntouched)
{
    // A known cell and the fixture's counts are the state that a failed import must leave as it
    // was.
    grid.SetCells(2, 3, "kept");
    QString message;
    try {
        import.Import(dataDir + "/" + GetParam().file);
    } catch (const Exception &error) {
        message = error.Message();
    }
    // An import that does not throw leaves message empty, so this check fails instead of the test
    // passing silently.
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

// A key cell that begins with U+FEFF is not the plain key: the grid holds the reader's text.
TEST_F(ImportFixture, LeadingByteOrderMarkStaysInTheCell)
{
    import.Import(QStringLiteral(BRIM_TEST_DATA "/xls/syn_bom.xls"));
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("\uFEFFLabel1.Caption"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("a\uFEFFb"));
}

struct SpecialFileCase {
    const char *name;
    bool (*make)(const QByteArray &path);
};

// Creates a named pipe that only the owner can read and write; returns true on success.
bool makePipe(const QByteArray &path)
{
    return ::mkfifo(path.constData(), 0600) == 0;
}

// Makes path a symbolic link to /dev/zero, a device that yields zero bytes without end; returns
// true on success.
bool linkToZero(const QByteArray &path)
{
    return ::symlink("/dev/zero", path.constData()) == 0;
}

class ImportSpecialFile : public ImportFixture, public ::testing::WithParamInterface<SpecialFileCase> {};

// A pipe would block the open for ever and /dev/zero would be read without end: both are
// refused at once, naming the file, and the grid stays as it was.
TEST_P(ImportSpecialFile, IsRefusedAtOnceNamingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("traduction.xls"));
    ASSERT_TRUE(GetParam().make(QFile::encodeName(path)));
    grid.SetCells(2, 3, "kept");
    // The import runs in a guarded child, so a blocking open or an endless read cannot hang the
    // run, and an empty result means the child never finished. The child adds " (grid touched)"
    // when the cell changed and returns "imported" when nothing was thrown, so the one comparison
    // below checks the refusal, the path named and the untouched grid together.
    const std::optional<std::string> message = runInGuardedChild([&]() -> std::string {
        try {
            import.Import(path);
        } catch (const Exception &error) {
            return error.Message().toStdString() + (grid.Cells(2, 3) == "kept" ? "" : " (grid touched)");
        }
        return "imported";
    });
    ASSERT_TRUE(message) << "blocked or read without end";
    EXPECT_EQ(QString::fromStdString(*message),
              QStringLiteral("cannot open \"%1\": not a regular file").arg(path));
}

INSTANTIATE_TEST_SUITE_P(Files, ImportSpecialFile,
                         ::testing::Values(SpecialFileCase{"Pipe", makePipe},
                                           SpecialFileCase{"LinkToDevZero", linkToZero}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
