// Formula text from hand-built token strings: every token kind, BIFF8 and BIFF5 shapes, the
// link table behind 3-D references and names, and malformed input.
#include "test_formula_bytes.h"

#include "xls/formula.h"
#include "xls/numfmt.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <limits>

using namespace formula_bytes;

namespace {

// Tabs: Sheet1, My Sheet, Sheet3, 2019, A1. Books: 0 this one, 1 C:\data\book.xls with
// sheets Prices and "Q 1" and the name Total, 2 add-ins (EXTERNNAME EDATE, _xlfn.IFERROR).
xls::LinkTable makeLinks()
{
    // The link table behind every BIFF8 token case: records are added in the order a workbook
    // stream holds them, so each book record opens a group that the following name records join,
    // and each index a token uses counts from the records added so far.
    xls::LinkTable links;
    // Eleven tabs, indexes 0 to 10, several of them picked for the quoting rule of sheet prefixes:
    // digits only, cell-like, an apostrophe, symbols, R1C1 and accented text with an underscore
    // and dot.
    links.sheetNames = {"Sheet1", "My Sheet", "Sheet3", "2019", "A1",     "it's",
                        "x€",     "a§b",      "Ωmega",  "R1C1", "Été_2.0"};
    // First book record, book 0, the workbook itself: references through it show only the tab
    // name.
    links.addRecord(0x01AE, u16(6) + u16(0x0401));
    const std::string path = "\x01\x01"
                             "Cdata\x03"
                             "book.xls"; // encoded: volume C, "data", "book.xls"
    links.addRecord(0x01AE, u16(2) + u16(unsigned(path.size())) + Bytes{0} + chars(path) + str16("Prices")
                                + str16("Q 1"));
    // This name follows book 1, so it is that book's name 1: NameX index 10 with name 1 shows as
    // 'C:\data\book.xls'!Total.
    links.addRecord(0x0023, u16(0) + u16(0) + u16(0) + str8("Total") + u16(2) + Bytes{0x1C, 0x17});
    // Book 2, whose names are the add-in functions reached by NameX index 5: name 1 is EDATE, name
    // 2 the IFERROR entry.
    links.addRecord(0x01AE, u16(1) + u16(0x3A01));
    links.addRecord(0x0023, u16(0) + u16(0) + u16(0) + str8("EDATE") + u16(2) + Bytes{0x1C, 0x17});
    // The _xlfn. prefix is stored here on purpose; the FutureFunctionPrefixStripped case expects
    // it gone from the text.
    links.addRecord(0x0023, u16(0) + u16(0) + u16(0) + str8("_xlfn.IFERROR") + u16(2) + Bytes{0x1C, 0x17});
    // Each row is {book, first sheet, last sheet}, and a token's ixti is the row number: row 2
    // spans Sheet1 to Sheet3, row 6 shows as #REF!, and the 0xFFFE rows 5 and 10 serve the NameX
    // cases for books 2 and 1.
    const unsigned xti[][3] = {{0, 0, 0}, {0, 1, 1},           {0, 0, 2},           {1, 0, 0},
                               {1, 1, 1}, {2, 0xFFFE, 0xFFFE}, {0, 0xFFFF, 0xFFFF}, {0, 3, 3},
                               {0, 4, 4}, {0, 5, 5},           {1, 0xFFFE, 0xFFFE}, {0, 6, 6},
                               {0, 7, 7}, {0, 8, 8},           {0, 9, 9},           {0, 10, 10}};
    // A count of 16 entries goes first, then the triples; an ixti of 99 lies past the count and
    // shows as #REF!.
    Bytes externSheet = u16(std::size(xti));
    for (const auto &t : xti)
        externSheet = externSheet + u16(t[0]) + u16(t[1]) + u16(t[2]);
    links.addRecord(0x0017, externSheet);
    // NAME: grbit, key, cch, cce, ixals, itab, four lengths, then the name.
    auto name = [](unsigned grbit, const Bytes &text, unsigned cch) {
        // The cch argument lands in the second byte after the grbit; the zero byte before the text
        // precedes the one-byte-per-character name.
        return u16(grbit) + Bytes{0, uint8_t(cch)} + u16(0) + u16(0) + u16(0) + Bytes{0, 0, 0, 0} + Bytes{0}
               + text;
    };
    // Defined name 1, shown as Rate by the DefinedName case.
    links.addRecord(0x0018, name(0, chars("Rate"), 4));
    // With grbit 0x0020 the one-byte text is a built-in code: name 2 shows as Print_Area and name
    // 3 (next line) as _FilterDatabase.
    links.addRecord(0x0018, name(0x0020, Bytes{0x06}, 1));
    links.addRecord(0x0018, name(0x0020, Bytes{0x0D}, 1));
    return links;
}

const xls::LinkTable &links()
{
    // Built once on first use and shared read-only by every case, so no test may change it.
    static const xls::LinkTable table = makeLinks();
    return table;
}

// Defaults to BIFF8 and a formula in A1; row and col matter only for the shared (relative)
// reference tokens, which are offsets from that cell.
std::string decompile(const Bytes &rgce, const Bytes &rgcb = {}, int biff = 8, uint32_t row = 0,
                      uint32_t col = 0)
{
    return xls::decompileFormula(rgce, rgcb, {&links(), biff, row, col});
}

// One BIFF8 case: rgce is the token string, rgcb the extra data that array and mem-area tokens
// read in order, row and col the formula's own cell.
struct Case {
    const char *name;
    Bytes rgce;
    const char *expected;
    Bytes rgcb = {};
    uint32_t row = 0, col = 0;
};

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    // Used as the test name suffix, so every name in a case table must be unique and made of
    // letters, digits and underscores.
    return info.param.name;
}

class Tokens : public testing::TestWithParam<Case> {};

TEST_P(Tokens, Biff8Text)
{
    const Case &c = GetParam();
    EXPECT_EQ(decompile(c.rgce, c.rgcb, 8, c.row, c.col), c.expected);
}

// Precedence table rows: 1+2*3 and friends keep exactly the source's parentheses.
const Case tokenCases[] = {
    {"Integer", tInt(42), "=42"},
    {"NumberTenth", tNum(0.1), "=0.1"},
    {"NumberSumRoundsTo15Digits", tNum(0.1 + 0.2), "=0.3"},
    {"NumberThird", tNum(1.0 / 3), "=0.333333333333333"},
    {"NumberBigExponent", tNum(1e20), "=1E+20"},
    {"NumberSmallExponent", tNum(1e-5), "=1E-05"},
    {"NumberSmallMantissa", tNum(1.5e-7), "=1.5E-07"},
    {"NumberFifteenDigits", tNum(123456789012345.0), "=123456789012345"},
    {"NumberAtE15", tNum(1e15), "=1E+15"},
    {"NumberTenThousandth", tNum(0.0001), "=0.0001"},
    {"NumberDecimals", tNum(1234.5678), "=1234.5678"},
    {"NumberNegative", tNum(-2.5), "=-2.5"},
    {"StringDoublesQuotes", tStr("say \"hi\""), "=\"say \"\"hi\"\"\""},
    {"StringEmpty", tStr(""), "=\"\""},
    {"StringUtf16", Bytes{0x17, 2, 1, 0xE9, 0x00, 0x20, 0x20}, "=\"\xC3\xA9\xE2\x80\xA0\""},
    {"BoolTrue", tBool(true), "=TRUE"},
    {"BoolFalse", tBool(false), "=FALSE"},
    {"ErrorNA", tErr(0x2A), "=#N/A"},
    {"ErrorDiv0", tErr(0x07), "=#DIV/0!"},
    {"RefRelative", tRef(0, 0), "=A1"},
    {"RefAbsolute", tRef(9, 27, false, false), "=$AB$10"},
    {"RefMixed", tRef(4, 2, false, true), "=C$5"},
    {"RefLastCell", tRef(65535, 255), "=IV65536"},
    {"AreaRelative", tArea(0, 9, 0, 1), "=A1:B10"},
    {"AreaAbsolute", tArea(1, 2, 3, 4, false), "=$D$2:$E$3"},
    {"AreaWholeColumns", tArea(0, 65535, 2, 3), "=C:D"},
    {"AreaWholeRowsAbsolute", tArea(4, 4, 0, 255, false), "=$5:$5"},
    {"RefErr", Bytes{0x2A, 0, 0, 0, 0}, "=#REF!"},
    {"AreaErr", Bytes{0x2B, 0, 0, 0, 0, 0, 0, 0, 0}, "=#REF!"},
    {"AddMul", tInt(1) + tInt(2) + tInt(3) + op(0x05) + op(0x03), "=1+2*3"},
    {"ParenKept", tInt(1) + tInt(2) + op(0x03) + op(0x15) + tInt(3) + op(0x05), "=(1+2)*3"},
    {"NestedParens", tInt(1) + op(0x15) + op(0x15), "=((1))"},
    {"MissingParenRestored", tInt(1) + tInt(2) + op(0x03) + tInt(3) + op(0x05), "=(1+2)*3"},
    {"RightAssociativityRestored", tInt(1) + tInt(2) + tInt(3) + op(0x04) + op(0x04), "=1-(2-3)"},
    {"LeftChainNeedsNone", tInt(1) + tInt(2) + op(0x04) + tInt(3) + op(0x04), "=1-2-3"},
    {"Power", tInt(2) + tInt(3) + op(0x07), "=2^3"},
    {"NegationBeforePower", tInt(2) + op(0x13) + tInt(2) + op(0x07), "=-2^2"},
    {"UnaryPlus", tRef(0, 0) + op(0x12), "=+A1"},
    {"NegatedSum", tInt(1) + tInt(2) + op(0x03) + op(0x15) + op(0x13), "=-(1+2)"},
    {"Percent", tInt(5) + op(0x14), "=5%"},
    {"Concat", tStr("a") + tRef(0, 1) + op(0x08), "=\"a\"&B1"},
    {"ComparisonsUnderConcatGetParens",
     tRef(0, 0) + tInt(1) + op(0x0E) + tRef(0, 0) + tInt(2) + op(0x0A) + op(0x08), "=(A1<>1)&(A1<=2)"},
    {"AllComparisons",
     tInt(1) + tInt(2) + op(0x09) + tInt(3) + op(0x0B) + tInt(4) + op(0x0C) + tInt(5) + op(0x0D) + tInt(6)
         + op(0x0A),
     "=1<2=3>=4>5<=6"},
    {"Division", tInt(1) + tInt(2) + op(0x06), "=1/2"},
    {"Intersection", tArea(0, 9, 0, 0) + tArea(4, 4, 0, 3) + op(0x0F), "=A1:A10 A5:D5"},
    {"UnionInParens", tRef(0, 0) + tRef(1, 1) + op(0x10) + op(0x15) + tFuncVar(1, 4), "=SUM((A1,B2))"},
    {"UnionArgumentGetsParens", tRef(0, 0) + tRef(1, 1) + op(0x10) + tFuncVar(1, 4), "=SUM((A1,B2))"},
    {"RangeOperator", tRef(0, 0) + tRef(2, 2) + op(0x11), "=A1:C3"},
    {"FuncFixedNoArgs", tFunc(19), "=PI()"},
    {"FuncFixedTwo", tNum(2.5) + tInt(0) + tFunc(27), "=ROUND(2.5,0)"},
    {"FuncVarSum", tArea(0, 9, 0, 0) + tRef(0, 1) + tFuncVar(2, 4), "=SUM(A1:A10,B1)"},
    {"FuncVarMissingArg", tRef(0, 0) + op(0x16) + tInt(1) + tFuncVar(3, 78), "=OFFSET(A1,,1)"},
    {"FuncVarNoArgs", tFuncVar(0, 74), "=NOW()"},
    {"FuncPromptBitIgnored", tInt(1) + tFuncVar(0x81, 4), "=SUM(1)"},
    {"IfWithAttrJumps",
     tRef(0, 0) + tInt(0) + op(0x0D) + tAttr(0x02, 7) + tStr("y") + tAttr(0x08, 9) + tStr("n")
         + tAttr(0x08, 3) + tFuncVar(3, 1),
     "=IF(A1>0,\"y\",\"n\")"},
    {"ChooseJumpTable",
     tInt(2) + tAttr(0x04, 3) + u16(8) + u16(12) + u16(16) + u16(20) + tStr("a") + tAttr(0x08, 11) + tStr("b")
         + tAttr(0x08, 6) + tStr("c") + tAttr(0x08, 1) + tFuncVar(4, 100),
     "=CHOOSE(2,\"a\",\"b\",\"c\")"},
    {"AttrSum", tArea(0, 3, 0, 0) + tAttr(0x10, 0), "=SUM(A1:A4)"},
    {"AttrVolatileSkipped", tAttr(0x01, 0) + tFunc(63), "=RAND()"},
    {"SpaceBeforeOperand", tInt(1) + tSpace(0, 2) + tInt(2) + op(0x03), "=1+  2"},
    {"SpaceBeforeOperator", tInt(1) + tInt(2) + tSpace(0, 1) + op(0x03), "=1 +2"},
    {"SpaceAtStart", tSpace(0, 1) + tInt(1), "= 1"},
    {"LineBreakBeforeOperand", tInt(1) + tSpace(1, 1) + tInt(2) + op(0x03), "=1+\r\n2"},
    {"SpaceBeforeOpenParen", tInt(1) + tInt(2) + tSpace(2, 1) + op(0x15) + op(0x05), "=1* (2)"},
    {"SpaceBeforeCloseParen", tInt(2) + tSpace(4, 1) + op(0x15), "=(2 )"},
    {"SpaceBeforeFunctionClose", tInt(1) + tSpace(4, 2) + tFuncVar(1, 4), "=SUM(1  )"},
    {"SpaceBeforeFunction", tInt(1) + tSpace(0, 1) + tFunc(19) + op(0x03), "=1+ PI()"},
    {"SharedRefSameCell", tRefN(0, 0), "=C5", {}, 4, 2},
    {"SharedRefAbove", tRefN(-1, 1), "=D4", {}, 4, 2},
    {"SharedRefWrapsRow", tRefN(-1, 0), "=A65536", {}, 0, 0},
    {"SharedRefWrapsColumn", tRefN(0, -1), "=IV1", {}, 0, 0},
    {"SharedRefAbsoluteRow", Bytes{0x4C} + u16(7) + colField(0xFF, false, true), "=B$8", {}, 30, 2},
    {"SharedArea",
     Bytes{0x2D} + u16(0) + u16(2) + colField(0, true, true) + colField(1, true, true),
     "=C10:D12",
     {},
     9,
     2},
    {"Ref3dOtherSheet", tRef3d(0, 0, 0, false), "=Sheet1!$A$1"},
    {"Ref3dQuotedSheet", tRef3d(1, 1, 1), "='My Sheet'!B2"},
    {"Ref3dSheetRange", tArea3d(2, 0, 0, 0, 1), "=Sheet1:Sheet3!A1:B1"},
    {"Ref3dExternalBook", tRef3d(3, 0, 0), "='C:\\data\\[book.xls]Prices'!A1"},
    {"Ref3dExternalQuotedSheet", tRef3d(4, 0, 0), "='C:\\data\\[book.xls]Q 1'!A1"},
    {"Ref3dDeletedSheet", tRef3d(6, 0, 0), "=#REF!A1"},
    {"Ref3dDigitSheet", tRef3d(7, 0, 0), "='2019'!A1"},
    {"Ref3dCellLikeSheet", tRef3d(8, 0, 0), "='A1'!A1"},
    {"Ref3dQuoteInSheet", tRef3d(9, 0, 0), "='it''s'!A1"},
    {"Ref3dSymbolSheetQuoted", tRef3d(11, 0, 0), "='x€'!A1"},
    {"Ref3dPunctuationSheetQuoted", tRef3d(12, 0, 0), "='a§b'!A1"},
    {"Ref3dGreekSheetBare", tRef3d(13, 0, 0), "=Ωmega!A1"},
    {"Ref3dR1C1SheetQuoted", tRef3d(14, 0, 0), "='R1C1'!A1"},
    {"Ref3dAccentUnderscoreDotSheetBare", tRef3d(15, 0, 0), "=Été_2.0!A1"},
    {"Ref3dBadIndex", tRef3d(99, 0, 0), "=#REF!A1"},
    {"RefErr3d", Bytes{0x3C} + u16(1) + u16(0) + u16(0), "='My Sheet'!#REF!"},
    {"AreaErr3d", Bytes{0x3D} + u16(0) + u16(0) + u16(0) + u16(0) + u16(0), "=Sheet1!#REF!"},
    {"DefinedName", Bytes{0x23} + u16(1) + u16(0) + tInt(2) + op(0x05), "=Rate*2"},
    {"BuiltinName", Bytes{0x43} + u16(2) + u16(0), "=Print_Area"},
    {"BuiltinFilterName", Bytes{0x23} + u16(3) + u16(0), "=_FilterDatabase"},
    {"UnknownName", Bytes{0x23} + u16(40) + u16(0), "=#NAME?"},
    {"AddInFunction", Bytes{0x39} + u16(5) + u16(1) + u16(0) + tRef(0, 0) + tInt(1) + tFuncVar(3, 255),
     "=EDATE(A1,1)"},
    {"FutureFunctionPrefixStripped",
     Bytes{0x39} + u16(5) + u16(2) + u16(0) + tRef(0, 0) + tInt(0) + tFuncVar(3, 255), "=IFERROR(A1,0)"},
    {"ExternalBookName", Bytes{0x39} + u16(10) + u16(1) + u16(0), "='C:\\data\\book.xls'!Total"},
    {"ArrayNumbers", Bytes{0x40} + Bytes(7, 0), "={1,2;3,4}",
     Bytes{1} + u16(1) + Bytes{1} + f64(1) + Bytes{1} + f64(2) + Bytes{1} + f64(3) + Bytes{1} + f64(4)},
    {"ArrayMixedValues", Bytes{0x60} + Bytes(7, 0), "={\"a\"\"b\",TRUE,#N/A,}",
     Bytes{3} + u16(0) + Bytes{2} + str16("a\"b") + Bytes{4, 1} + Bytes(7, 0) + Bytes{0x10, 0x2A}
         + Bytes(7, 0) + Bytes{0} + Bytes(8, 0)},
    {"TwoArraysInOrder", Bytes{0x40} + Bytes(7, 0) + Bytes{0x40} + Bytes(7, 0) + tFuncVar(2, 4),
     "=SUM({1},{2})", Bytes{0} + u16(0) + Bytes{1} + f64(1) + Bytes{0} + u16(0) + Bytes{1} + f64(2)},
    {"MemAreaSkipsItsData",
     Bytes{0x26} + Bytes(4, 0) + u16(4) + tRef(0, 0) + Bytes{0x40} + Bytes(7, 0) + tFuncVar(2, 4),
     "=SUM(A1,{5})", u16(1) + Bytes(8, 0) + Bytes{0} + u16(0) + Bytes{1} + f64(5)},
    {"MemFuncNoText", Bytes{0x29} + u16(8) + tRef(0, 0) + tRef(1, 0) + op(0x11), "=A1:A2"},
    {"MemErrNoText", Bytes{0x27} + Bytes(4, 0) + u16(5) + tRef(0, 0), "=A1"},
};
// Each row of tokenCases becomes one test named Formula/Tokens.Biff8Text/<name>.
INSTANTIATE_TEST_SUITE_P(Formula, Tokens, testing::ValuesIn(tokenCases), caseName);

// Number constants in a formula show as a General cell shows the same number: rows are values
// where a formula's own rendering once differed from the cell's.
struct NumberCase {
    // Becomes the test name suffix, as in the token cases.
    const char *name;
    double value;
    // The expected General text, without the leading "=".
    const char *text;
};

class FormulaNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(FormulaNumbers, ShowAsAGeneralCell)
{
    // The same number goes through three paths that must agree: the cell formatter, a number token
    // and a one-element array constant.
    const NumberCase &c = GetParam();
    EXPECT_EQ(xls::formatGeneral(c.value), c.text);
    EXPECT_EQ(decompile(tNum(c.value)), std::string("=") + c.text);
    // Bytes{0} + u16(0) is a 1x1 array: BIFF8 stores both sizes one below the count, as
    // ArrayNumbers' 1 and 1 make its 2x2 array.
    EXPECT_EQ(decompile(Bytes{0x40} + Bytes(7, 0), Bytes{0} + u16(0) + Bytes{1} + f64(c.value)),
              std::string("={") + c.text + "}");
}

// 999999999999999.9 rounds at 15 digits to 1000000000000000, which General shows in exponent form
// like NumberAtE15; 0.00009999999999999999 rounds to 0.0001 and stays fixed.
const NumberCase numberCases[] = {
    {"RoundsUpToE15", 999999999999999.9, "1E+15"},
    {"NegativeRoundsUpToE15", -999999999999999.5, "-1E+15"},
    {"RoundsUpToTenThousandth", 0.00009999999999999999, "0.0001"},
    {"SubnormalKeeps15Digits", 3.3573306379604215e-310, "3.35733063796042E-310"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
};
// A lambda converts the char pointer to the std::string that gtest wants as the name.
INSTANTIATE_TEST_SUITE_P(Formula, FormulaNumbers, testing::ValuesIn(numberCases),
                         [](const testing::TestParamInfo<NumberCase> &info) {
                             return std::string(info.param.name);
                         });

class Biff5Tokens : public testing::TestWithParam<Case> {};

TEST_P(Biff5Tokens, Biff5Text)
{
    const Case &c = GetParam();
    // A fresh BIFF5 table for each case, unlike the shared BIFF8 one, holding two tabs.
    xls::LinkTable five;
    five.biff = 5;
    five.sheetNames = {"Sheet1", "Data 2"};
    // EXTERNSHEET record 1; a positive ixals counts these records from 1, so the three books added
    // in the loop below are records 2, 3 and 4.
    five.addRecord(0x0017, Bytes{7, 0x03} + chars("Sheet1x"));
    // The name that NameXAddIn reaches as name 1 and shows as MYFUNC.
    five.addRecord(0x0023, u16(0) + u16(0) + u16(0) + Bytes{6} + chars("MYFUNC"));
    // External books, one sheet each: the type byte 0x01, then the encoded path with the book in
    // brackets and the sheet after it.
    for (const std::string path : {"\x01"
                                   "Cdir\x03[book.xls]Sheet",
                                   "\x01@server\x03share\x03[b.xls]Q 1", "\x04[up.xls]S"})
        five.addRecord(0x0017, Bytes{uint8_t(path.size()), 0x01} + chars(path));
    // The BIFF version passed here must match the table's, 5, so token sizes and string forms
    // follow the BIFF5 layout.
    EXPECT_EQ(xls::decompileFormula(c.rgce, c.rgcb, {&five, 5, c.row, c.col}), c.expected);
}

// BIFF5: row field carries the relative flags, column is one byte; 14-bit rows.
Bytes ref5(unsigned row, unsigned col, bool rel = true)
{
    // The two top bits of the row hold the relative flags, leaving 14 bits, so 0x3FFF is the last
    // row, 16384, as SharedRefWrapsAt16384 checks; the column fits one byte.
    return u16(row | (rel ? 0xC000u : 0)) + Bytes{uint8_t(col)};
}

// In ArrayCountsNotLessOne the BIFF5 sizes are the counts themselves: a column byte of 2 and a row
// count of 1 give the two values of {"x",TRUE}.
const Case biff5Cases[] = {
    {"Ref", Bytes{0x44} + ref5(2, 3), "=D3"},
    {"RefAbsolute", Bytes{0x24} + ref5(2, 3, false), "=$D$3"},
    {"AreaWholeColumn", Bytes{0x25} + u16(0xC000) + u16(0xFFFF) + Bytes{1, 1}, "=B:B"},
    {"String", Bytes{0x17, 3} + chars("abc"), "=\"abc\""},
    {"StringCodepage", Bytes{0x17, 1, 0xE9}, "=\"\xC3\xA9\""},
    {"SharedRefWrapsAt16384", Bytes{0x4C} + u16(0xC000 | 0x3FFF) + Bytes{0}, "=A16384"},
    {"SharedRefOffset", Bytes{0x4C} + u16(0xC000 | 2) + Bytes{0xFF}, "=B8", {}, 5, 2},
    {"Ref3dOwnSheet", Bytes{0x3A} + u16(0xFFFF) + Bytes(8, 0) + u16(1) + u16(1) + ref5(0, 0), "='Data 2'!A1"},
    {"Area3dSheetRange",
     Bytes{0x3B} + u16(0xFFFF) + Bytes(8, 0) + u16(0) + u16(1) + u16(0xC000) + u16(0xC001) + Bytes{0, 0},
     "='Sheet1:Data 2'!A1:A2"},
    {"Ref3dDeletedSheet", Bytes{0x3A} + u16(0xFFFF) + Bytes(8, 0) + u16(0xFFFF) + u16(0xFFFF) + ref5(0, 0),
     "=#REF!A1"},
    // A positive ixals is the 1-based EXTERNSHEET record: here the external books.
    {"Ref3dExternalBook", Bytes{0x3A} + u16(2) + Bytes(8, 0) + u16(0) + u16(0) + ref5(0, 0),
     "='C:\\dir\\[book.xls]Sheet'!A1"},
    {"Area3dExternalBookOnAServer",
     Bytes{0x3B} + u16(3) + Bytes(8, 0) + u16(0) + u16(0) + u16(0xC000) + u16(0xC001) + Bytes{0, 1},
     "='\\\\server\\share\\[b.xls]Q 1'!A1:B2"},
    {"Ref3dExternalBookInParentFolder", Bytes{0x3A} + u16(4) + Bytes(8, 0) + u16(0) + u16(0) + ref5(0, 0),
     "='..\\[up.xls]S'!A1"},
    {"Name", Bytes{0x23} + u16(1) + Bytes(12, 0), "=#NAME?"},
    {"NameXAddIn",
     Bytes{0x39} + u16(0xFFFF) + Bytes(8, 0) + u16(1) + Bytes(12, 0) + tInt(3) + tFuncVar(2, 255),
     "=MYFUNC(3)"},
    {"ArrayCountsNotLessOne", Bytes{0x40} + Bytes(7, 0), "={\"x\",TRUE}",
     Bytes{2} + u16(1) + Bytes{2, 1} + chars("x") + Bytes{4, 1} + Bytes(7, 0)},
    {"RefErr", Bytes{0x2A, 0, 0, 0}, "=#REF!"},
};
// The BIFF5 rows run under their own fixture, so their names may repeat those of the BIFF8 table.
INSTANTIATE_TEST_SUITE_P(Formula, Biff5Tokens, testing::ValuesIn(biff5Cases), caseName);

Bytes repeat(const Bytes &b, size_t n)
{
    // Concatenates n copies of b; n of zero gives an empty string.
    Bytes out;
    for (size_t i = 0; i < n; ++i)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

// n references to a cell of the external book joined by "+": each shows the book's path.
Bytes longPathReferences(size_t n)
{
    // The first reference stands alone, then each further reference is pushed and added, giving n
    // references and n-1 plus signs; n must be at least 1, since n-1 is taken on a size_t. Each
    // shows as the 29-character 'C:\data\[book.xls]Prices'!A1, so 3000 make 89,999 characters.
    return tRef3d(3, 0, 0) + repeat(tRef3d(3, 0, 0) + op(0x03), n - 1);
}

struct BadCase {
    const char *name;
    Bytes rgce;
    Bytes rgcb = {};
};

class Malformed : public testing::TestWithParam<BadCase> {};

TEST_P(Malformed, Throws)
{
    // Runs with the default BIFF8 table and cell A1; rgcb is empty except in the array and
    // mem-area cases.
    EXPECT_THROW(decompile(GetParam().rgce, GetParam().rgcb), xls::Error);
}

// Nesting as deep as the tokens allow: written out whole, without recursion.
TEST(FormulaNesting, DeepParenthesesAndCalls)
{
    // 20000 paren tokens after one integer: the text is "=" then 20000 "(", the 1 and 20000 ")",
    // 40002 characters in all.
    const size_t depth = 20000;
    std::string expected = "=" + std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_EQ(decompile(tInt(1) + Bytes(depth, 0x15)), expected);
    // Each fixed call of id 24 wraps the one below, so 5000 of them nest 5000 deep, with the
    // integer innermost.
    const Bytes calls = tInt(1) + repeat(tFunc(24), 5000); // ABS
    std::string abs;
    for (size_t i = 0; i < 5000; ++i)
        abs += "ABS(";
    EXPECT_EQ(decompile(calls), "=" + abs + "1" + std::string(5000, ')'));
}

// Truncated fields, too few operands, an operand left over at the end, unknown ids and array data
// that runs short all throw; so does text beyond any stored formula: 300 x 255 line breaks each
// write "\r\n", 153,000 characters.
const BadCase badCases[] = {
    {"Empty", {}},
    {"TruncatedInt", Bytes{0x1E, 0x01}},
    {"TruncatedNumber", Bytes{0x1F, 0, 0, 0}},
    {"TruncatedString", Bytes{0x17, 5, 0, 'a'}},
    {"TruncatedRef", Bytes{0x24, 0, 0}},
    {"TruncatedChooseTable", tInt(1) + tAttr(0x04, 200) + u16(0)},
    {"OperatorUnderflow", tInt(1) + op(0x03)},
    {"UnaryUnderflow", op(0x13)},
    {"FunctionUnderflow", tInt(1) + tFuncVar(3, 4)},
    {"FixedFunctionUnderflow", tFunc(27)},
    {"AttrSumUnderflow", tAttr(0x10, 0)},
    {"LeftoverOperands", tInt(1) + tInt(2)},
    {"UnknownToken", Bytes{0x18, 0, 0}},
    {"TokenAbove7F", Bytes{0x9E, 0, 0}},
    {"UnknownFunction", tFunc(202)},
    {"VariableFunctionAsFixed", tInt(1) + tFunc(4)},
    {"FunctionIdBeyondTable", tFuncVar(0, 2000)},
    {"MacroCommand", tFuncVar(0, 0x8001)},
    {"UserFunctionWithoutName", tFuncVar(0, 255)},
    {"UnknownError", tErr(0x05)},
    {"SharedFormulaPointer", Bytes{0x01} + u16(0) + u16(0)},
    {"TablePointer", Bytes{0x02} + u16(0) + u16(0)},
    {"ArrayWithoutData", Bytes{0x40} + Bytes(7, 0)},
    {"ArrayHugeSize", Bytes{0x40} + Bytes(7, 0), Bytes{0xFF} + u16(0xFFFF) + Bytes(64, 1)},
    {"ArrayTruncatedString", Bytes{0x40} + Bytes(7, 0),
     Bytes{0} + u16(0) + Bytes{2} + u16(50) + Bytes(8, 'a')},
    {"ArrayUnknownValue", Bytes{0x40} + Bytes(7, 0), Bytes{0} + u16(0) + Bytes{7} + Bytes(8, 0)},
    {"MemAreaDataMissing", Bytes{0x26} + Bytes(4, 0) + u16(0) + tInt(1), u16(3)},
    // Texts far longer than any formula a spreadsheet keeps: 300 x 255 typed line breaks,
    // and a long external book path repeated by 3-D references.
    {"TypedSpacesBeyondAnyFormula", repeat(tSpace(0x01, 255), 300) + tInt(1)},
    {"RepeatedLongPathBeyondAnyFormula", longPathReferences(3000)},
};
// The same lambda naming as the number cases, since BadCase has its own param type.
INSTANTIATE_TEST_SUITE_P(Formula, Malformed, testing::ValuesIn(badCases),
                         [](const testing::TestParamInfo<BadCase> &info) {
                             return std::string(info.param.name);
                         });

// A damaged record still takes its index, so the records after it keep the numbers a token
// expects.
TEST(LinkTable, DamagedRecordsKeepLaterIndexes)
{
    xls::LinkTable t;
    t.sheetNames = {"One", "Two"};
    // The length field promises 40 characters but only five follow; this book is still book 0.
    t.addRecord(0x01AE, u16(2) + u16(40) + Bytes{0} + chars("short")); // damaged external book
    t.addRecord(0x01AE, u16(2) + u16(0x0401));
    // Entry 0 is {1,1,1}, which reaches the second book record and its sheet 1, "Two"; entry 1
    // reaches the damaged book 0 and shows #REF!, and entry 2, counted but missing, shows #REF!
    // too.
    t.addRecord(0x0017, u16(3) + u16(1) + u16(1) + u16(1) + u16(0) + u16(0) + u16(0)); // third entry missing
    t.addRecord(0x0018, u16(0)); // damaged NAME
    // The damaged NAME before it keeps index 1, showing #NAME?, so this one is name 2, "Ok".
    t.addRecord(0x0018, u16(0) + Bytes{0, 2} + Bytes(10, 0) + Bytes{0} + chars("Ok"));
    EXPECT_EQ(t.sheetPrefix(0), "Two!");
    EXPECT_EQ(t.sheetPrefix(1), "#REF!");
    EXPECT_EQ(t.sheetPrefix(2), "#REF!");
    EXPECT_EQ(t.definedName(1), "#NAME?");
    EXPECT_EQ(t.definedName(2), "Ok");
}

// The reader learns the version and code page while the records arrive.
TEST(LinkTable, VersionAndCodePageMayComeAfterTheRecords)
{
    xls::LinkTable t;
    // A three-byte name stored before the table knows its version or code page.
    t.addRecord(0x0018, u16(0) + Bytes{0, 3} + Bytes(10, 0) + Bytes{'T', 0xE4, 'x'});
    t.biff = 5;
    // Set only after addRecord, so the expected text shows that the name bytes are read with these
    // values when definedName is called.
    t.codepage = 1251;
    EXPECT_EQ(t.definedName(1), "T\xD0\xB4x");
}

// A name scoped to a sheet shows bare on its own sheet and with its sheet elsewhere.
TEST(LinkTable, NameScopedToAnotherSheetKeepsItsSheet)
{
    xls::LinkTable t;
    t.sheetNames = {"Main", "My Other"};
    auto local = [](unsigned itab) {
        // The itab field counts sheets from 1, with 0 for a workbook-wide name, while
        // definedName's second argument is the current sheet counted from 0.
        return u16(0) + Bytes{0, 5} + u16(0) + u16(0) + u16(itab) + Bytes(4, 0) + Bytes{0} + chars("Local");
    };
    t.addRecord(0x0018, local(1)); // Main's
    t.addRecord(0x0018, local(2)); // My Other's
    t.addRecord(0x0018, local(0)); // the workbook's
    // Name 1 belongs to Main and is shown from sheet 0, Main itself, so it stays bare; name 2
    // shown from Main gets its sheet, quoted for the space.
    EXPECT_EQ(t.definedName(1, 0), "Local");
    EXPECT_EQ(t.definedName(2, 0), "'My Other'!Local");
    EXPECT_EQ(t.definedName(1, 1), "Main!Local");
    // Name 3 has workbook scope and shows bare from any sheet.
    EXPECT_EQ(t.definedName(3, 1), "Local");
}

TEST(LinkTable, WithoutLinksReferencesShowRefError)
{
    // With a null link table no 3-D reference can resolve, so the sheet part becomes #REF! and the
    // cell part A1 remains.
    EXPECT_EQ(xls::decompileFormula(tRef3d(0, 0, 0), {}, {nullptr, 8, 0, 0}), "=#REF!A1");
}

} // namespace
