// The workbook reader on the fixtures of tests/data/xls (made by scripts/make-xls-fixtures.sh)
// and on chosen files of the shared corpus: errors, active-sheet decisions, strings, counts.
// Number display and formula text are worked out in full by the numfmt and formula helpers;
// here the expected texts are written out, so a wrong value, format code or date system shows.
#include "xls/corpus_path.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(BRIM_TEST_DATA) + "/xls/";

std::string errorOf(const std::string &path)
{
    try {
        xls::readActiveSheet(path);
    } catch (const xls::Error &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// ---- errors ------------------------------------------------------------------------------------

struct ErrorCase {
    const char *name;
    const char *file; // relative to tests/data/xls, or "corpus:" + path in the shared corpus
    const char *reason;
};

class XlsErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(XlsErrors, MessageNamesTheFileAndTheReason)
{
    std::string file = GetParam().file;
    std::string path;
    if (file.rfind("corpus:", 0) == 0) {
        path = corpusPath(file.substr(7));
        SKIP_WITHOUT_CORPUS(path);
    } else {
        path = kData + file;
    }
    const std::string message = errorOf(path);
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, XlsErrors,
    testing::Values(
        ErrorCase{"MissingCannotOpen", "does-not-exist.xls", "cannot open \""},
        ErrorCase{"MissingNoSuchFile", "does-not-exist.xls", "No such file"},
        ErrorCase{"Directory", "", "Is a directory"}, ErrorCase{"Empty", "empty.xls", "the file is empty"},
        ErrorCase{"Text", "text.xls", "not an Excel workbook"},
        ErrorCase{"Truncated", "truncated.xls", "damaged"},
        ErrorCase{"NoWorkbookStream", "syn_no_workbook_stream.xls", "no workbook stream"},
        ErrorCase{"BadOffsetsNoSheet", "syn_bad_offsets_no_sheet.xls", "damaged"},
        ErrorCase{"PoiPassword", "corpus:poi/password.xls", "password-protected"},
        ErrorCase{"Poi50833VelvetSweatshop", "corpus:poi/50833.xls", "password-protected"},
        ErrorCase{"Poi35897Type4", "corpus:poi/35897-type4.xls", "password-protected"},
        ErrorCase{"PoiXorAbc", "corpus:poi/xor-encryption-abc.xls", "password-protected"},
        ErrorCase{"Poi60284Biff5", "corpus:poi/60284.xls", "password-protected"},
        ErrorCase{"Sheetjs2002Xor40", "corpus:sheetjs/password_2002_40_xor.xls", "password-protected"},
        ErrorCase{"Sheetjs2002Key40", "corpus:sheetjs/password_2002_40_972000.xls", "password-protected"},
        ErrorCase{"Sheetjs2002Strong128", "corpus:sheetjs/password_2002_128_strong.xls",
                  "password-protected"},
        ErrorCase{"SheetjsBiff5Xor40", "corpus:sheetjs/biff5/password_2002_40_xor.xls", "password-protected"},
        ErrorCase{"XlrdBiff4NoFormat", "corpus:xlrd/biff4_no_format_no_window2.xls", "BIFF2-4"},
        ErrorCase{"PoiExcel3", "corpus:poi/testEXCEL_3.xls", "BIFF2-4"},
        ErrorCase{"PoiExcel4", "corpus:poi/testEXCEL_4.xls", "BIFF2-4"},
        ErrorCase{"PoiDamaged61300", "corpus:poi/61300.xls", "damaged"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(XlsErrorsMemory, XlsxZipIsNamedAsSuch)
{
    const uint8_t zip[] = {'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0};
    try {
        xls::readActiveSheetFromMemory(zip, sizeof zip, "book.xlsx");
        FAIL() << "no error";
    } catch (const xls::Error &e) {
        EXPECT_NE(std::string(e.what()).find("\"book.xlsx\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(".xlsx"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("not supported"), std::string::npos);
    }
}

TEST(XlsErrorsMemory, EveryPrefixOfAWorkbookImportsOrFailsCleanly)
{
    std::ifstream in(kData + "sst_continue.xls", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    for (size_t n = 0; n < bytes.size(); n += 97) {
        try {
            xls::readActiveSheetFromMemory(bytes.data(), n, "cut.xls");
        } catch (const xls::Error &e) {
            EXPECT_NE(std::string(e.what()).find("\"cut.xls\""), std::string::npos);
        }
    }
}

// ---- the active sheet --------------------------------------------------------------------------

TEST(XlsActiveSheet, ThirdTabOfThree)
{
    const auto s = xls::readActiveSheet(kData + "active_third.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "key");
    EXPECT_EQ(cellTextAt(s, 1, 1), "Hello");
    EXPECT_EQ(cellTextAt(s, 4, 2), "last");
    EXPECT_EQ(s.rowCount, 5u);
    EXPECT_EQ(s.colCount, 3u);
}

TEST(XlsActiveSheet, Biff5SecondTabInCodePage)
{
    const auto s = xls::readActiveSheet(kData + "active_third_biff5.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "on two");
    EXPECT_EQ(cellTextAt(s, 2, 3), "Grüße");
}

TEST(XlsActiveSheet, SyntheticDecisions)
{
    EXPECT_TRUE(xls::readActiveSheet(kData + "syn_active_chart.xls").cells.empty()); // itabCur on a chart
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_two_window1.xls"), 0, 0),
              "tab2"); // the first WINDOW1 counts
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_no_window1.xls"), 0, 0), "first worksheet");
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_itab_out_of_range.xls"), 0, 0), "tab0");
    // Damaged BOUNDSHEET offsets: the tab's substream in stream order.
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_bad_offsets.xls"), 0, 0), "tab1");
}

// A tab whose name is cut short keeps its place among the tabs, so WINDOW1 still finds the
// active one by its index.
struct ShortTabCase {
    const char *name;
    const char *file;
    const char *text; // A1 of the active tab
};

class XlsShortTabName : public testing::TestWithParam<ShortTabCase> {};

TEST_P(XlsShortTabName, TabStillCountsForTheActiveSheet)
{
    const auto s = xls::readActiveSheet(kData + GetParam().file);
    ASSERT_EQ(s.cells.size(), 1u);
    EXPECT_EQ(cellTextAt(s, 0, 0), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XlsShortTabName,
    testing::Values(
        // Tabs A, a name promising 20 characters that holds 3, C; C active.
        ShortTabCase{"NameShorterThanItsLength", "syn_short_tab_name.xls", "on C"},
        ShortTabCase{"NameShorterThanItsLengthBiff5", "syn_short_tab_name_biff5.xls", "on C"},
        // The record ends before the name; that tab is the active one.
        ShortTabCase{"RecordEndsBeforeTheName", "syn_tab_without_name.xls", "on the short tab"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(XlsActiveSheet, NestedSubstreamIsNoCellAndDoesNotEndTheSheet)
{
    const auto s = xls::readActiveSheet(kData + "syn_nested.xls");
    ASSERT_EQ(s.cells.size(), 2u);
    EXPECT_EQ(cellTextAt(s, 0, 0), "before");
    EXPECT_EQ(cellTextAt(s, 1, 0), "after");
    EXPECT_EQ(s.rowCount, 2u);
    EXPECT_EQ(s.colCount, 1u);
}

TEST(XlsActiveSheet, StreamNamesAndVersions)
{
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_upper_case_stream.xls"), 0, 0), "from WORKBOOK");
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "dual.xls"), 0, 0),
              "dual"); // Workbook preferred over Book
    // The two streams hold different texts, and the container lists "Book" first.
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_workbook_and_book.xls"), 0, 0), "from Workbook");
}

TEST(XlsActiveSheet, Corpus)
{
    SKIP_WITHOUT_CORPUS(corpusRoot());
    // Tabs W C M W, itabCur 0: the first worksheet, which is empty.
    EXPECT_TRUE(xls::readActiveSheet(corpusPath("sheetjs/BlankSheetTypes.xls")).cells.empty());
    // Three tabs, the active one a chart: no cells.
    EXPECT_TRUE(xls::readActiveSheet(corpusPath("poi/44010-TwoCharts.xls")).cells.empty());
    // Two WINDOW1 records, itabCur 5 then 2: tab 5 is the report of 08/26.
    const auto s = xls::readActiveSheet(corpusPath("poi/12843-1.xls"));
    EXPECT_NE(cellTextAt(s, 1, 10).find("08 月26日"), std::string::npos) << cellTextAt(s, 1, 10);
    // itabCur 70 of one tab (a chart): the first tab, a chart, so no cells.
    EXPECT_TRUE(xls::readActiveSheet(corpusPath("poi/64130.xls")).cells.empty());
    // Active tab 2 of three empty sheets.
    const auto e = xls::readActiveSheet(corpusPath("poi/empty.xls"));
    EXPECT_TRUE(e.cells.empty());
    EXPECT_EQ(e.rowCount, 0u);
    // Active tab 3 of four ("B1"), which holds no cell.
    EXPECT_TRUE(xls::readActiveSheet(corpusPath("sheetjs/freeze.xls")).cells.empty());
    // Worksheet with an embedded chart substream.
    const auto f = xls::readActiveSheet(corpusPath("xlrd/Formate.xls"));
    EXPECT_EQ(cellTextAt(f, 0, 0), "Huber");
    EXPECT_EQ(f.rowCount, 10u);
}

// ---- strings -----------------------------------------------------------------------------------

TEST(XlsStrings, SharedStringsAcrossContinue)
{
    const auto s = xls::readActiveSheet(kData + "sst_continue.xls");
    ASSERT_EQ(s.cells.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const char32_t ch = i % 3 == 0 ? U'é' : i % 3 == 1 ? U'Ж' : U'x';
        std::string expected = (i < 10 ? "00" : "0") + std::to_string(i);
        for (int k = 0; k < 297; ++k)
            expected += ch == U'x' ? "x" : ch == U'é' ? "é" : "Ж";
        EXPECT_EQ(cellTextAt(s, uint32_t(i), 0), expected) << "row " << i;
    }
}

TEST(XlsStrings, SyntheticSstRunsPhoneticWidthSwitch)
{
    const auto s = xls::readActiveSheet(kData + "syn_sst.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "Hello");
    EXPECT_EQ(cellTextAt(s, 1, 0), "abcdé€");
    EXPECT_EQ(cellTextAt(s, 2, 0), "Жжжж");
    EXPECT_EQ(s.cells.size(), 3u); // index 3 is past the table: no text, but the cell counts
    EXPECT_EQ(s.rowCount, 4u);
}

TEST(XlsStrings, Biff5WithoutCodepageIsWindows1252)
{
    EXPECT_EQ(cellTextAt(xls::readActiveSheet(kData + "syn_biff5_no_codepage.xls"), 0, 0), "€ 5,-");
}

TEST(XlsStrings, LineBreaksAndTrim)
{
    const auto s = xls::readActiveSheet(kData + "linebreaks.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "padded");
    EXPECT_EQ(cellTextAt(s, 0, 1), "two\r\nlines");
    EXPECT_EQ(cellTextAt(s, 1, 0), "lead and trail");
    EXPECT_EQ(cellTextAt(s, 1, 1), "cr\r\nonly");
    EXPECT_EQ(cellTextAt(s, 2, 0), "crlf\r\nkept");
    EXPECT_EQ(cellTextAt(s, 3, 3), "(no cell)"); // blanks only: not written, but counted
    EXPECT_EQ(s.cells.size(), 5u);
    EXPECT_EQ(s.rowCount, 4u);
    EXPECT_EQ(s.colCount, 4u);
}

TEST(XlsStrings, CorpusContinuationCodePagesLineBreaks)
{
    SKIP_WITHOUT_CORPUS(corpusRoot());
    const auto sst = xls::readActiveSheet(corpusPath("poi/29982.xls"));
    EXPECT_EQ(cellTextAt(sst, 0, 0), "GERENCIAMENTO PELAS DIRETRIZES - DATASUL TECNOLOGIA");
    EXPECT_EQ(cellTextAt(sst, 1, 3), "Última Atualização Documento");
    const auto ru = xls::readActiveSheet(corpusPath("sheetjs/biff5/numfmt_1_russian.xls"));
    EXPECT_EQ(cellTextAt(ru, 3, 2), "# ##0,00\\ р.");
    const auto crlf = xls::readActiveSheet(corpusPath("sheetjs/crlf/crlf.xls"));
    EXPECT_EQ(cellTextAt(crlf, 0, 1), "abc\r\ndef");
    const auto crlf5 = xls::readActiveSheet(corpusPath("sheetjs/crlf/crlf5.xls"));
    EXPECT_EQ(cellTextAt(crlf5, 0, 1), "abc\r\ndef");
    const auto sushi = xls::readActiveSheet(corpusPath("sheetjs/sushi.xls"));
    bool emoji = false;
    for (const auto &c : sushi.cells)
        emoji = emoji || c.text.find("\xF0\x9F\x8D\xA3") != std::string::npos; // U+1F363 SUSHI
    EXPECT_TRUE(emoji);
}

// ---- cells, numbers, counts --------------------------------------------------------------------

TEST(XlsCells, RecordShapesAndCounts)
{
    const auto s = xls::readActiveSheet(kData + "syn_cells.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "second"); // a later record replaces an earlier one
    EXPECT_EQ(cellTextAt(s, 1, 0), "-5");
    EXPECT_EQ(cellTextAt(s, 1, 1), "123.45");
    EXPECT_EQ(cellTextAt(s, 1, 2), "0.005");
    EXPECT_EQ(cellTextAt(s, 2, 0), "1");
    EXPECT_EQ(cellTextAt(s, 2, 1), "2");
    EXPECT_EQ(cellTextAt(s, 3, 0), "TRUE");
    EXPECT_EQ(cellTextAt(s, 3, 1), "FALSE"); // 9-byte BOOLERR
    const char *errors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(cellTextAt(s, 4, i), errors[i]);
    // BLANK/MULBLANK at rows 40/41 do not count; the blank LABEL at row 6, column 8 does.
    EXPECT_EQ(s.rowCount, 7u);
    EXPECT_EQ(s.colCount, 9u);
    for (size_t i = 1; i < s.cells.size(); ++i)
        EXPECT_TRUE(s.cells[i - 1].row < s.cells[i].row
                    || (s.cells[i - 1].row == s.cells[i].row && s.cells[i - 1].col < s.cells[i].col));
}

// A formula that cannot be turned into text leaves its cell without text, but the cell still
// counts for the sheet's size, and the rest of the sheet is read.
TEST(XlsCells, FormulaWithoutTextLeavesOnlyItsCellEmpty)
{
    const auto s = xls::readActiveSheet(kData + "syn_bad_formulas.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "before");
    EXPECT_EQ(cellTextAt(s, 0, 1), "=1+2");
    EXPECT_EQ(cellTextAt(s, 1, 1), "after");
    EXPECT_EQ(s.cells.size(), 3u); // an unknown token, a number cut short, an unknown function: no text
    EXPECT_EQ(s.rowCount, 5u); // the unknown function at D5 is the farthest cell
    EXPECT_EQ(s.colCount, 4u);
}

TEST(XlsCells, OneRowSheet)
{
    const auto s = xls::readActiveSheet(kData + "one_row.xls");
    EXPECT_EQ(s.rowCount, 1u);
    EXPECT_EQ(s.colCount, 3u);
    EXPECT_EQ(cellTextAt(s, 0, 0), "a");
    EXPECT_EQ(cellTextAt(s, 0, 1), "b");
    EXPECT_EQ(cellTextAt(s, 0, 2), "3");
}

// The reader's part of number display: the value, the XF's format code, the date system.
TEST(XlsCells, NumbersGoThroughTheFormatter)
{
    const auto s = xls::readActiveSheet(kData + "numbers.xls");
    EXPECT_EQ(cellTextAt(s, 0, 0), "1234.5");
    EXPECT_EQ(cellTextAt(s, 0, 1), "1234.50"); // built-in 2, "0.00"
    EXPECT_EQ(cellTextAt(s, 0, 2), "1,234.50"); // built-in 4, "#,##0.00"
    EXPECT_EQ(cellTextAt(s, 0, 3), "25%"); // built-in 9, "0%"
    EXPECT_EQ(cellTextAt(s, 1, 0), "-7");
    EXPECT_EQ(cellTextAt(s, 1, 1), "1E-05");
    EXPECT_EQ(cellTextAt(s, 1, 2), "123456789012");
    EXPECT_EQ(cellTextAt(s, 1, 3), "1.000E-01");
    EXPECT_EQ(cellTextAt(s, 2, 1), "2 1/2"); // built-in 12, "# ?/?"
    EXPECT_EQ(cellTextAt(s, 2, 2), "EUR 100");
    EXPECT_EQ(s.rowCount, 3u);
    EXPECT_EQ(s.colCount, 4u);
}

TEST(XlsCells, DatesInBothSystems)
{
    const auto a = xls::readActiveSheet(kData + "dates1900.xls");
    const auto b = xls::readActiveSheet(kData + "dates1904.xls");
    // Serial 45000 is 2023-03-15 from 1900 and 1462 days later from 1904.
    EXPECT_EQ(cellTextAt(a, 0, 0), "2023-03-15");
    EXPECT_EQ(cellTextAt(b, 0, 0), "2027-03-16");
    EXPECT_EQ(cellTextAt(a, 1, 0), "2023-03-15 12:00");
    EXPECT_EQ(cellTextAt(b, 1, 0), "2027-03-16 12:00");
    EXPECT_EQ(cellTextAt(a, 2, 0), "18:00:00");
    EXPECT_EQ(cellTextAt(b, 2, 0), "18:00:00");
    EXPECT_EQ(cellTextAt(b, 3, 0), "dates");
}

// Formula cells show their formula text: the reader hands the decompiler the cell's rgce.
TEST(XlsCells, FormulaCellsAreFormulaText)
{
    const auto s = xls::readActiveSheet(kData + "formulas.xls");
    EXPECT_EQ(s.rowCount, 2u);
    EXPECT_EQ(s.colCount, 2u);
    EXPECT_EQ(cellTextAt(s, 1, 0), "=A1+B1");
    EXPECT_EQ(cellTextAt(s, 1, 1), "=SUM(A1:B1)*2");
}
