// Reading cells of real workbooks in tests: the shared corpus lies beside the checkout, and
// tests that read it skip where it is absent rather than fail.
#pragma once

#include "xls/workbook.h"

#include <cstdint>
#include <filesystem>
#include <string>

inline std::string corpusPath(const std::string &relative)
{
    return std::string(BRIM_SHARED_DIR) + "/xls-corpus/" + relative;
}

// The text of one cell, or "(no cell)" where the sheet has none there.
inline std::string cellTextAt(const xls::Sheet &sheet, uint32_t row, uint32_t col)
{
    for (const xls::Cell &c : sheet.cells)
        if (c.row == row && c.col == col)
            return c.text;
    return "(no cell)";
}

#define SKIP_WITHOUT_CORPUS_FILE(path)                                                                  \
    if (!std::filesystem::exists(path))                                                                 \
    GTEST_SKIP() << "no corpus file at " << (path)
