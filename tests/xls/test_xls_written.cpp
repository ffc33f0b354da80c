// The reader on what spreadsheet programs write beyond a plain sheet: names scoped to another
// sheet, sheet names with symbols. Fixtures from the Gnumeric sources beside them
// (scripts/make-gnumeric-fixtures.sh).
#include "xls/corpus_path.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kData = std::string(BRIM_TEST_DATA) + "/xls/";

struct ExpectedCell {
    uint32_t row, col;
    std::string text;
};

struct SheetCase {
    const char *name;
    const char *file;
    std::vector<ExpectedCell> cells; // every cell of the sheet
};

std::ostream &operator<<(std::ostream &os, const SheetCase &c) { return os << c.name; }

std::vector<SheetCase> sheetCases()
{
    const std::vector<ExpectedCell> scoped = {
        {0, 0, "1"}, {0, 1, "=Other!Local*3"}, {1, 1, "=Local*2"}, {2, 1, "='My Other'!Local+1"}};
    return {
        // Main has a name Local of its own, as have Other and My Other.
        {"NamesOfOtherSheetsBiff8", "scoped_names.xls", scoped},
        {"NamesOfOtherSheetsBiff5", "scoped_names_biff5.xls", scoped},
        {"SheetNamesWithSymbolsQuoted",
         "sheet_symbols.xls",
         {{0, 0, "='x€'!A1"}, {1, 0, "='a§b'!A1"}, {2, 0, "=Ωmega!A1"}, {3, 0, "=日本!A1"}, {4, 0, "='l''été'!A1"}}},
    };
}

class WrittenSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(WrittenSheets, ReadWhole)
{
    const SheetCase &c = GetParam();
    const xls::Sheet sheet = xls::readActiveSheet(kData + c.file);
    for (const ExpectedCell &e : c.cells)
        EXPECT_EQ(cellTextAt(sheet, e.row, e.col), e.text) << "row " << e.row << ", column " << e.col;
    EXPECT_EQ(sheet.cells.size(), c.cells.size());
}

INSTANTIATE_TEST_SUITE_P(Xls, WrittenSheets, testing::ValuesIn(sheetCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
