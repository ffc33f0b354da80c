// Number cells read from corpus workbooks come out as the text the spreadsheet shows.
#include "xls/corpus_path.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShownCell {
    const char *name;
    const char *file; // under the corpus folder
    uint32_t row; // 0-based
    uint32_t col;
    const char *expected;
};

std::ostream &operator<<(std::ostream &os, const ShownCell &c)
{
    return os << c.name;
}

class ReaderDisplayTest : public testing::TestWithParam<ShownCell> {};

TEST_P(ReaderDisplayTest, ShowsTheFormattedText)
{
    const ShownCell &c = GetParam();
    const std::string path = corpusPath(c.file);
    SKIP_WITHOUT_CORPUS(path);
    const xls::Sheet sheet = xls::readActiveSheet(path);
    EXPECT_EQ(cellTextAt(sheet, c.row, c.col), c.expected);
}

// number_format.xls opens on its "SSF" sheet (values under the code written in column A); the
// dates files hold 2000-01-01 under five formats, once in each date system.
const ShownCell kCells[] = {
    {"Engineering", "sheetjs/number_format.xls", 1, 1, "1.0E+0"},
    {"EngineeringNegative", "sheetjs/number_format.xls", 1, 6, "-123.5E+0"},
    {"EngineeringThousands", "sheetjs/number_format.xls", 1, 9, "12.3E+3"},
    {"Grouping", "sheetjs/number_format.xls", 2, 10, "-12,346"},
    {"GroupingDecimals", "sheetjs/number_format.xls", 4, 7, "1,234.57"},
    {"GeneralNegative", "sheetjs/number_format.xls", 0, 10, "-12345.67891"},
    {"Date1900Short", "libxls/fuzz/corpus/dates-1900.xls", 0, 0, "1/1/00"},
    {"Date1900Padded", "libxls/fuzz/corpus/dates-1900.xls", 0, 1, "01/01/00"},
    {"Date1900Builtin16", "libxls/fuzz/corpus/dates-1900.xls", 0, 2, "1-Jan"},
    {"Date1900Long", "libxls/fuzz/corpus/dates-1900.xls", 0, 3, "January 1, 2000"},
    {"Date1900Builtin22", "libxls/fuzz/corpus/dates-1900.xls", 0, 4, "1/1/00 0:00"},
    {"Date1904Short", "libxls/fuzz/corpus/dates-1904.xls", 0, 0, "1/1/00"},
    {"Date1904Long", "libxls/fuzz/corpus/dates-1904.xls", 0, 3, "January 1, 2000"},
    {"Date1904Builtin22", "libxls/fuzz/corpus/dates-1904.xls", 0, 4, "1/1/00 0:00"},
};

INSTANTIATE_TEST_SUITE_P(Numfmt, ReaderDisplayTest, testing::ValuesIn(kCells),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
