// Formula text of real workbooks from the shared corpus, read through the whole reader. Each
// expected text was checked against the cell's tokens (spaces come from tAttrSpace tokens).
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char *name;
    const char *file; // under the corpus folder
    uint32_t row, col;
    const char *expected;
};

std::string cellText(const xls::Sheet &sheet, uint32_t row, uint32_t col)
{
    for (const xls::Cell &c : sheet.cells)
        if (c.row == row && c.col == col)
            return c.text;
    return "(no cell)";
}

class CorpusFormula : public testing::TestWithParam<Case> {};

TEST_P(CorpusFormula, Text)
{
    const Case &c = GetParam();
    const xls::Sheet sheet = xls::readActiveSheet(std::string(BRIM_SHARED_DIR) + "/xls-corpus/" + c.file);
    EXPECT_EQ(cellText(sheet, c.row, c.col), c.expected);
}

const Case cases[] = {
    {"StressRepeatConcat", "sheetjs/formula_stress_test.xls", 36, 1, "=REPT(\"badger \",12)&REPT(\"MUSHROOM! \",2)"},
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
INSTANTIATE_TEST_SUITE_P(Formula, CorpusFormula, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
