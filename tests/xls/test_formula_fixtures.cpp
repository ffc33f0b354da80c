// Formula text of the gnumeric-written fixtures (tests/data/xls/formula_kinds*.xls, made by
// scripts/make-formula-fixtures.sh): the same formulas saved as BIFF8 and as BIFF5.
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Has no file field, because every case is checked against both fixture workbooks at the same
// coordinates.
struct Case {
    const char *name;
    uint32_t row, col;
    const char *expected;
};

// Scans all cells in order and returns the first one at the given position. A missing cell gives
// "(no cell)", so the failure message shows that text rather than the test stopping.
std::string cellText(const xls::Sheet &sheet, uint32_t row, uint32_t col)
{
    for (const xls::Cell &c : sheet.cells)
        if (c.row == row && c.col == col)
            return c.text;
    return "(no cell)";
}

// Both workbooks are read once, through statics, on the first call. Any argument other than
// "biff8" selects the BIFF5 sheet.
const xls::Sheet &sheet(const char *file)
{
    static const xls::Sheet biff8 = xls::readActiveSheet(BRIM_TEST_DATA "/xls/formula_kinds.xls");
    static const xls::Sheet biff5 = xls::readActiveSheet(BRIM_TEST_DATA "/xls/formula_kinds_biff5.xls");
    return std::string(file) == "biff8" ? biff8 : biff5;
}

class FixtureFormula : public testing::TestWithParam<Case> {};

// Each expectation keeps running after a failure, so a difference in only one format shows up as
// one failing line.
TEST_P(FixtureFormula, SameTextInBiff8AndBiff5)
{
    const Case &c = GetParam();
    EXPECT_EQ(cellText(sheet("biff8"), c.row, c.col), c.expected);
    EXPECT_EQ(cellText(sheet("biff5"), c.row, c.col), c.expected);
}

// Zero-based positions: {0, 1} is B1, and {2, 2} is C3.
const Case cases[] = {
    {"Precedence", 0, 1, "=A1+2*3"},
    {"SourceParens", 1, 1, "=(A1+2)*3"},
    // gnumeric reads -A1^2 as Excel does and writes the parentheses as a token.
    {"NegationPowerParens", 2, 1, "=(-A1)^2"},
    {"Percent", 3, 1, "=A1*10%"},
    {"QuotedString", 4, 1, "=\"say \"\"hi\"\"\"&A1"},
    {"If", 5, 1, "=IF(A1>0,\"pos\",\"neg\")"},
    {"Choose", 6, 1, "=CHOOSE(2,A1,A2,A3)"},
    {"Sum", 7, 1, "=SUM(A1:A3)"},
    {"AbsoluteRef", 8, 1, "=SUM(A1:A3,$A$1)"},
    {"OtherSheets", 9, 1, "='My Sheet'!A1+Third!$B$2"},
    {"SheetRange", 10, 1, "=SUM(Main:Third!A1)"},
    {"DefinedName", 11, 1, "=Rate*2"},
    {"WholeColumn", 12, 1, "=SUM(A:A)"},
    {"FixedArgFunctions", 13, 1, "=ROUND(PI(),2)"},
    {"Numbers", 14, 1, "=0.1+1E+20+1E-05"},
    {"Booleans", 15, 1, "=TRUE<>FALSE"},
    {"ArrayConstant", 16, 1, "=SUM({1,2;3,4})"},
    {"FutureFunctionThroughName", 17, 1, "=IFERROR(1/0,#N/A)"},
    {"Intersection", 18, 1, "=A1:A3 A2:B2"},
    {"NoArguments", 19, 1, "=NOW()"},
    {"RelativeCopies", 2, 2, "=A3*2"},
};
INSTANTIATE_TEST_SUITE_P(Formula, FixtureFormula, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
