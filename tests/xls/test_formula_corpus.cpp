// Formula text of real workbooks read through the whole reader: files of the shared corpus
// (each expected text checked against the cell's tokens; spaces come from tAttrSpace) and the
// gnumeric-written fixtures tests/data/xls/formula_kinds*.xls (scripts/make-formula-fixtures.sh).
#include "xls/corpus_path.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One parameter row: a name that becomes the gtest suffix, a workbook, the zero-based row and
// column of the cell, and the exact text the reader must produce. For example, row 1, col 0 is A2.
struct Case {
    const char *name;
    const char *file; // under the corpus folder; empty for the fixtures
    uint32_t row, col;
    const char *expected;
};

class CorpusFormula : public testing::TestWithParam<Case> {};

TEST_P(CorpusFormula, Text)
{
    const Case &c = GetParam();
    // Each case reads its workbook again, and only the active sheet is read, so every listed cell
    // must lie on that sheet.
    const std::string path = corpusPath(c.file);
    SKIP_WITHOUT_CORPUS(path);
    const xls::Sheet sheet = xls::readActiveSheet(path);
    // Compares the whole text, spaces and braces included, so any change in spacing or quoting
    // fails here.
    EXPECT_EQ(cellTextAt(sheet, c.row, c.col), c.expected);
}

// The cases check both kinds of spacing. Kept spaces appear as in "= 2 > 1" and "=YEARFRAC(B1,
// C1)", and none are added elsewhere. Array-entered cells are wrapped in braces. Shared formulas
// resolve per cell: SharedFirstRow at row 1 gives =B2, and SharedLastRow at row 40 gives =B41.
// Mixed absolute parts keep their dollar signs across rows, as in $AF12*Q$7 against $AF27*A$7.
const Case cases[] = {
    {"StressRepeatConcat", "sheetjs/formula_stress_test.xls", 36, 1,
     "=REPT(\"badger \",12)&REPT(\"MUSHROOM! \",2)"},
    {"ArrayProductPlain", "sheetjs/formulae_test_simple.xls", 5, 0, "=SUM(A1:A5*B1:B5)"},
    {"ArrayProductBraced", "sheetjs/formulae_test_simple.xls", 5, 1, "{=SUM(A1:A5*B1:B5)}"},
    {"OtherSheet", "poi/3dFormulas.xls", 1, 1, "=Sheet1!B1"},
    {"CellLikeSheetQuoted", "poi/3dFormulas.xls", 4, 0, "='S2'!A1"},
    {"OtherSheetArea", "poi/3dFormulas.xls", 6, 0, "=SUM('Sh3'!A1:A4)"},
    {"AreaErr", "poi/AreaErrPtg.xls", 0, 2, "=SUM(#REF!)"},
    {"ErrorConstant", "poi/ErrPtg.xls", 6, 0, "=ERROR.TYPE(#N/A)"},
    {"Intersection", "poi/IntersectionPtg.xls", 4, 2, "=SUM(A1:B2 B2:C3)"},
    {"Percent", "poi/PercentPtg.xls", 1, 0, "=A1*10%"},
    {"NameInRangeUnderMemFunc", "poi/RangePtg.xls", 3, 1, "=SUM(pineapple:B2)"},
    {"Union", "poi/UnionPtg.xls", 4, 2, "=SUM(A1:B2,B2:C3)"},
    {"ChooseJumpTable", "poi/SimpleWithChoose.xls", 0, 1, "=CHOOSE(2,A2,A3,A4)"},
    {"AddInWithSpace", "poi/externalFunctionExample.xls", 0, 0, "=YEARFRAC(B1, C1)"},
    {"AddInInsideIf", "poi/externalFunctionExample.xls", 4, 0, "=IF(ISODD(3), 1.2, 1.6)"},
    {"ExternalBookName", "poi/XRefCalc.xls", 1, 2, "=VLOOKUP(PART,XRefCalcData.xls!COSTS,2,FALSE)"},
    {"DefinedNames", "poi/XRefCalc.xls", 1, 3, "=UNITCOST*Quant"},
    {"WholeColumnsAndParens", "poi/testRVA.xls", 27, 0,
     "=(1+IRR(SUMIF(D:D,ROW(INDIRECT(MIN(D:D)&\":\"&MAX(D:D))),E:E),0))^365-1"},
    {"ArrayConstant", "poi/testRVA.xls", 33, 0, "=MODE({2,3,4;6,5,4})"},
    {"SpaceBeforeOperator", "poi/testRVA.xls", 62, 0, "=INDEX(MMULT({1,2;3,4},{5,6;7,8}) +PI(), E5, E6)"},
    {"SpacesAroundComparison", "xlrd/formula_test_sjmachin.xls", 5, 1, "= 2 > 1"},
    {"SpacesAroundConcat", "xlrd/formula_test_sjmachin.xls", 3, 1, "=\"ABC\" & \"DEF\""},
    {"SharedFirstRow", "poi/shared_formulas.xls", 1, 0, "=B2"},
    {"SharedLastRow", "poi/shared_formulas.xls", 40, 0, "=B41"},
    {"SharedMixedAbsolute", "poi/ex47747-sharedFormula.xls", 11, 16, "=$AF12*Q$7"},
    {"SharedMixedAbsoluteLower", "poi/ex47747-sharedFormula.xls", 26, 0, "=$AF27*A$7"},
};
// Names come from Case::name. gtest requires them to be unique within the instantiation and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formula, CorpusFormula, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

// Function-local statics read each fixture once, on the first call, and every FixtureFormula case
// then shares those sheets. Both files are read even when a case asks for only one.
const xls::Sheet &fixtureSheet(bool biff5)
{
    static const xls::Sheet eight = xls::readActiveSheet(BRIM_TEST_DATA "/xls/formula_kinds.xls");
    static const xls::Sheet five = xls::readActiveSheet(BRIM_TEST_DATA "/xls/formula_kinds_biff5.xls");
    return biff5 ? five : eight;
}

// The same formulas saved as BIFF8 and as BIFF5 by gnumeric.
class FixtureFormula : public testing::TestWithParam<Case> {};

// Both checks use EXPECT rather than ASSERT, so a mismatch in the BIFF8 file still lets the BIFF5
// check run, and the report shows which file differs.
TEST_P(FixtureFormula, SameTextInBiff8AndBiff5)
{
    const Case &c = GetParam();
    EXPECT_EQ(cellTextAt(fixtureSheet(false), c.row, c.col), c.expected);
    EXPECT_EQ(cellTextAt(fixtureSheet(true), c.row, c.col), c.expected);
}

// file stays empty because fixtureSheet chooses the workbook. Rows and columns are zero-based, so
// {0, 1} is B1. RelativeCopies at {2, 2} reads C3, which must show =A3*2.
const Case fixtureCases[] = {
    {"Precedence", "", 0, 1, "=A1+2*3"},
    {"SourceParens", "", 1, 1, "=(A1+2)*3"},
    // gnumeric reads -A1^2 as Excel does and writes the parentheses as a token.
    {"NegationPowerParens", "", 2, 1, "=(-A1)^2"},
    {"Percent", "", 3, 1, "=A1*10%"},
    {"QuotedString", "", 4, 1, "=\"say \"\"hi\"\"\"&A1"},
    {"If", "", 5, 1, "=IF(A1>0,\"pos\",\"neg\")"},
    {"Choose", "", 6, 1, "=CHOOSE(2,A1,A2,A3)"},
    {"Sum", "", 7, 1, "=SUM(A1:A3)"},
    {"AbsoluteRef", "", 8, 1, "=SUM(A1:A3,$A$1)"},
    {"OtherSheets", "", 9, 1, "='My Sheet'!A1+Third!$B$2"},
    {"SheetRange", "", 10, 1, "=SUM(Main:Third!A1)"},
    {"DefinedName", "", 11, 1, "=Rate*2"},
    {"WholeColumn", "", 12, 1, "=SUM(A:A)"},
    {"FixedArgFunctions", "", 13, 1, "=ROUND(PI(),2)"},
    {"Numbers", "", 14, 1, "=0.1+1E+20+1E-05"},
    {"Booleans", "", 15, 1, "=TRUE<>FALSE"},
    {"ArrayConstant", "", 16, 1, "=SUM({1,2;3,4})"},
    {"FutureFunctionThroughName", "", 17, 1, "=IFERROR(1/0,#N/A)"},
    {"Intersection", "", 18, 1, "=A1:A3 A2:B2"},
    {"NoArguments", "", 19, 1, "=NOW()"},
    {"RelativeCopies", "", 2, 2, "=A3*2"},
};
// Shares the Formula prefix with the corpus instantiation; the suite names differ, so the full
// test names stay apart.
INSTANTIATE_TEST_SUITE_P(Formula, FixtureFormula, testing::ValuesIn(fixtureCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
