// Number display against corpus workbooks that store the text expected for their cells.
// The table is written by tests/xls/numfmt_cases.py (value and format code read by xlrd).
#include "xls/numfmt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CaseRow {
    std::string file, sheet, cell;
    bool date1904 = false;
    double value = 0;
    std::string code, expected, match;
};

std::vector<CaseRow> loadCases()
{
    std::ifstream in(BRIM_TEST_DATA "/xls/numfmt_corpus_cases.tsv");
    std::vector<CaseRow> rows;
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t'))
            f.push_back(field);
        if (f.size() == 7)
            f.emplace_back(); // the last field may be cut by getline when empty
        if (f.size() != 8)
            continue;
        rows.push_back({f[0], f[1], f[2], f[3] == "1", std::strtod(f[4].c_str(), nullptr), f[5], f[6], f[7]});
    }
    return rows;
}

// Rows whose stored text we knowingly do not produce. Keyed "file!sheet!cell".
// The number_format*.xls texts come from VBA's Format(), which is not the cell display:
const std::map<std::string, std::string> kKnownDifferences = [] {
    std::map<std::string, std::string> m;
    for (const char *file : {"sheetjs/number_format.xls", "sheetjs/biff5/number_format.xls",
                             "sheetjs/number_format_russian.xls"}) {
        const std::string f = file;
        for (const char *sheet : {"Implied", "ImpliedNegative"}) {
            const std::string p = f + "!" + sheet + "!";
            // VBA has no fractions: it prints "12346 ?/?"; a cell shows 12345 2/3.
            m[p + "B10"] = "VBA Format() has no fractions";
            m[p + "B11"] = "VBA Format() has no fractions";
            // VBA reads mm without hours as the month and knows no [h]; a cell shows minutes and
            // elapsed hours.
            m[p + "B25"] = "VBA Format() takes mm before ss for the month";
            m[p + "B26"] = "VBA Format() has no elapsed [h]";
            m[p + "B27"] = "VBA Format() takes mm in mmss.0 for the month";
            // VBA prints 123.5E+2 for ##0.0E+0; a cell shows engineering notation 12.3E+3.
            m[p + "B28"] = "VBA Format() has no engineering notation";
        }
        // VBA formats negative serials as dates before 1899-12-30 and negative times by their
        // magnitude; a cell shows hashes.
        for (const char *cell : {"B12", "B13", "B14", "B15", "B16", "B17", "B18", "B19", "B20"})
            m[f + "!ImpliedNegative!" + cell] = "negative date or time shows hashes in a cell";
    }
    // Saved under a Russian locale: VBA used the decimal comma, the no-break space for grouping,
    // Russian month names and d.m.y order; we display en-US.
    for (const char *cell : {"B4", "B5", "B6", "B8", "B9", "B12", "B13", "B14", "B15", "B20", "B21", "B22",
                             "B23", "B24", "B29"}) {
        m[std::string("sheetjs/number_format_russian.xls!Implied!") + cell] = "Russian locale";
        m[std::string("sheetjs/number_format_russian.xls!ImpliedNegative!") + cell] = "Russian locale";
    }
    return m;
}();

std::string collapseSpaces(const std::string &s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class CorpusTest : public testing::TestWithParam<const char *> {};

TEST_P(CorpusTest, ShowsTheStoredText)
{
    const std::vector<CaseRow> rows = loadCases();
    ASSERT_FALSE(rows.empty()) << "numfmt_corpus_cases.tsv missing or empty";
    int checked = 0;
    for (const CaseRow &r : rows) {
        if (r.file != GetParam())
            continue;
        ++checked;
        const std::string key = r.file + "!" + r.sheet + "!" + r.cell;
        std::string shown = xls::formatNumber(r.value, r.code, r.date1904);
        std::string expected = r.expected;
        if (r.match == "fraction") {
            shown = collapseSpaces(shown);
            expected = collapseSpaces(expected);
        }
        const auto known = kKnownDifferences.find(key);
        if (known != kKnownDifferences.end())
            EXPECT_NE(shown, expected)
                << key << " now matches; drop it from the known differences (" << known->second << ")";
        else
            EXPECT_EQ(shown, expected) << key << " value " << r.value << " code " << r.code;
    }
    EXPECT_GT(checked, 0) << "no rows for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Numfmt, CorpusTest,
                         testing::Values("sheetjs/number_format.xls", "sheetjs/biff5/number_format.xls",
                                         "sheetjs/number_format_russian.xls", "poi/FormatChoiceTests.xls",
                                         "poi/FormatKM.xls", "poi/54686_fraction_formats.xls"),
                         [](const auto &info) {
                             std::string name;
                             for (const char *p = info.param; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
