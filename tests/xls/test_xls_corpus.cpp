// Every .xls of the shared corpus: it imports or fails with xls::Error (never crashes; this
// build runs under ASan/UBSan), and where it imports, its text cells equal those python3-xlrd
// reads from the same sheet (tests/xls/xlrd_oracle.py).
#include "xls/corpus_path.h"
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Files where xlrd and this reader legitimately differ, with the reason.
const std::map<std::string, std::string> kExceptions = {
    // xlrd refuses damaged compound documents that libgsf reads (LibreOffice opens them too).
    {"xlrd/corrupted_error.xls", "CFB sector chain revisits a sector: xlrd refuses, libgsf reads"},
    {"poi/45290.xls", "corrupt Workbook sector chain: xlrd refuses, libgsf reads"},
    {"sheetjs/phpexcel_bad_cfb_dir.xls", "bad CFB directory: xlrd refuses, libgsf reads"},
    // xlrd fails where this reader decides deliberately.
    {"poi/57456.xls",
     "SST cstUnique beyond the strings present: xlrd crashes (struct.error), we stop at the data"},
    {"poi/64130.xls",
     "BOF vers 0x0580: xlrd cannot determine the BIFF version; we read it as BIFF5 (tab 0 is a chart)"},
    {"poi/clusterfuzz-testcase-minimized-POIHSSFFuzzer-4657005060816896.xls",
     "BOUNDSHEET offsets not at a BOF: xlrd refuses, we take the substreams in stream order"},
    {"sheetjs/biff5/phonetic_text.xls", "xlrd crashes on its BIFF5 RSTRING records (struct.error)"},
    {"xlrd/invalid_formula.xls",
     "xlrd crashes on a formula token (AttributeError); formula cells are not text cells"},
};

// ok is true only when the oracle process exits with status 0; cells maps each (row, col) to the
// text xlrd read there.
struct OracleResult {
    bool ok = false;
    std::map<std::pair<uint32_t, uint32_t>, std::string> cells;
};

// Reverses the oracle's escaping. A backslash followed by n, r or t gives that control character,
// and any other following character is taken literally, so two backslashes give one. A backslash
// at the very end is kept as is.
std::string unescape(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

OracleResult runOracle(const fs::path &file)
{
    OracleResult result;
    // BRIM_SOURCE_DIR joins the neighbouring literals at compile time. stderr is discarded, so an
    // oracle failure shows only as a nonzero exit status.
    const std::string cmd =
        "/usr/bin/python3 '" BRIM_SOURCE_DIR "/tests/xls/xlrd_oracle.py' '" + file.string() + "' 2>/dev/null";
    FILE *pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return result;
    std::string output;
    std::array<char, 65536> buffer{};
    size_t n;
    // Reads the whole output in 64 KiB chunks until fread returns 0 at the end of the pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.ok = status == 0;
    size_t pos = 0;
    // Each line is "row TAB col TAB text", and everything after the second tab is the text, so
    // tabs inside it survive. A last line without a newline is still parsed, and lines with fewer
    // than two tabs are skipped.
    while (pos < output.size()) {
        size_t end = output.find('\n', pos);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(pos, end - pos);
        pos = end + 1;
        const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos)
            continue;
        result.cells[{uint32_t(std::stoul(line.substr(0, t1))),
                      uint32_t(std::stoul(line.substr(t1 + 1, t2 - t1 - 1)))}] =
            unescape(line.substr(t2 + 1));
    }
    return result;
}

} // namespace

TEST(XlsCorpus, EveryFileImportsOrFailsCleanlyAndMatchesXlrdText)
{
    SKIP_WITHOUT_CORPUS(corpusRoot());
    std::vector<fs::path> files;
    for (const auto &e : fs::recursive_directory_iterator(corpusRoot()))
        if (e.is_regular_file() && e.path().extension() == ".xls")
            files.push_back(e.path());
    // Sorting makes the files run, and their failures appear, in a fixed order.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    size_t imported = 0, compared = 0;
    for (const auto &file : files) {
        // generic_string uses forward slashes, so the result matches the keys of kExceptions on
        // every platform.
        const std::string rel = fs::relative(file, corpusRoot()).generic_string();
        SCOPED_TRACE(rel);
        xls::Sheet sheet;
        bool ok = false;
        try {
            sheet = xls::readActiveSheet(file.string());
            ok = true;
        } catch (const xls::Error &e) {
            // A refusal counts as clean only when its message names the file.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        if (!ok)
            continue;
        ++imported;
        // The sheet's own invariants.
        for (size_t i = 0; i < sheet.cells.size(); ++i) {
            const auto &c = sheet.cells[i];
            EXPECT_FALSE(c.text.empty());
            EXPECT_LT(c.row, sheet.rowCount);
            EXPECT_LT(c.col, sheet.colCount);
            if (i > 0) {
                const auto &p = sheet.cells[i - 1];
                EXPECT_TRUE(p.row < c.row || (p.row == c.row && p.col < c.col))
                    << "cells not sorted at " << i;
            }
        }
        // Files listed in kExceptions have already had their invariants checked above; only the
        // comparison with xlrd is skipped for them.
        if (kExceptions.count(rel))
            continue;
        const OracleResult oracle = runOracle(file);
        EXPECT_TRUE(oracle.ok) << "xlrd refuses a file this reader imports";
        if (!oracle.ok)
            continue;
        ++compared;
        // Pointers into sheet.cells stay valid because the sheet is not changed again during the
        // comparison.
        std::map<std::pair<uint32_t, uint32_t>, const std::string *> ours;
        for (const auto &c : sheet.cells)
            ours[{c.row, c.col}] = &c.text;
        // Only xlrd's cells are checked, so a cell this reader has and xlrd lacks is not a
        // failure.
        for (const auto &[pos, text] : oracle.cells) {
            auto it = ours.find(pos);
            if (it == ours.end()) {
                ADD_FAILURE() << "missing text cell r" << pos.first << " c" << pos.second << ": " << text;
                continue;
            }
            EXPECT_EQ(*it->second, text) << "text cell r" << pos.first << " c" << pos.second;
        }
    }
    std::printf("corpus: %zu files, %zu imported, %zu compared with xlrd\n", files.size(), imported,
                compared);
}
