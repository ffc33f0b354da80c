// The reader on what spreadsheet programs write beyond a plain sheet: cell records that go on in
// CONTINUE records, a sheet cut off before its EOF, names scoped to another sheet, sheet names
// with symbols. Fixtures from the Gnumeric sources beside them (scripts/make-gnumeric-fixtures.sh)
// and from hand-built records (scripts/make-synthetic-xls.py).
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

std::ostream &operator<<(std::ostream &os, const SheetCase &c)
{
    return os << c.name;
}

// continued_cells.gnumeric: 2,104 characters, the last one outside ASCII.
std::string longText()
{
    std::string text;
    for (int i = 0; i < 2103; ++i)
        text += char('a' + i % 26);
    return text + "é";
}

// continued_cells.gnumeric: 1..1000 in four rows of 250, about 9,000 bytes of array constant.
std::string longArraySum()
{
    std::string text = "=SUM({";
    for (int i = 1; i <= 1000; ++i)
        text += std::to_string(i) + (i == 1000 ? "" : i % 250 == 0 ? ";" : ",");
    return text + "})";
}

std::vector<SheetCase> sheetCases()
{
    const std::vector<ExpectedCell> continued = {
        {0, 0, "before"}, {1, 0, longText()}, {2, 0, longArraySum()}, {3, 0, "after"}};
    const std::vector<ExpectedCell> scoped = {
        {0, 0, "1"}, {0, 1, "=Other!Local*3"}, {1, 1, "=Local*2"}, {2, 1, "='My Other'!Local+1"}};
    return {
        // Excel 5/95 keeps at most 2,080 bytes in a record: the text and the formula both continue.
        {"ContinuedTextAndFormulaBiff5", "continued_cells_biff5.xls", continued},
        // BIFF8: the text goes to the shared strings; the formula's array constant continues.
        {"ContinuedFormulaBiff8", "continued_cells.xls", continued},
        // BIFF8 characters resume after a fresh flags byte, here switching to UTF-16.
        {"ContinuedTextFlagsByteBiff8",
         "syn_continued_cells.xls",
         {{0, 0, "abcdé€"}, {1, 0, "Жжzz"}, {2, 0, "after"}}},
        // Main has a name Local of its own, as have Other and My Other.
        {"NamesOfOtherSheetsBiff8", "scoped_names.xls", scoped},
        {"NamesOfOtherSheetsBiff5", "scoped_names_biff5.xls", scoped},
        {"SheetNamesWithSymbolsQuoted",
         "sheet_symbols.xls",
         {{0, 0, "='x€'!A1"},
          {1, 0, "='a§b'!A1"},
          {2, 0, "=Ωmega!A1"},
          {3, 0, "=日本!A1"},
          {4, 0, "='l''été'!A1"}}},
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

struct DamagedCase {
    const char *name;
    const char *file;
    const char *reason; // the whole reason, as the message gives it in parentheses
};

std::ostream &operator<<(std::ostream &os, const DamagedCase &c)
{
    return os << c.name;
}

class DamagedSheets : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSheets, RefusedAsDamaged)
{
    const std::string path = kData + GetParam().file;
    try {
        xls::readActiveSheet(path);
        FAIL() << "read without an error";
    } catch (const xls::Error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read \"" + path + "\": the workbook is damaged (" + GetParam().reason + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Xls, DamagedSheets,
                         testing::Values(
                             // The stream ends at a record boundary after 32 of the sheet's 100 rows...
                             DamagedCase{"StreamEndsInsideTheRows", "cut_sheet_rows.xls",
                                         "the workbook stream ends inside the sheet"},
                             // ...and right before the sheet's EOF, every row there.
                             DamagedCase{"StreamEndsBeforeTheEof", "cut_sheet_eof.xls",
                                         "the workbook stream ends inside the sheet"},
                             // A LABEL promising 40 characters holds 10, and no CONTINUE follows.
                             DamagedCase{"TextRecordShorterThanItsText", "syn_short_label.xls",
                                         "a cell record is shorter than its fields"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
