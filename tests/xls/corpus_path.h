// Reading cells of real workbooks in tests: the shared corpus lies beside the checkout, and
// tests that read it skip where it is absent rather than fail.
#pragma once

#include "xls/workbook.h"

#include <cstdint>
#include <filesystem>
#include <string>

inline const std::filesystem::path &corpusRoot()
{
    static const std::filesystem::path root = std::filesystem::path(BRIM_SHARED_DIR) / "xls-corpus";
    return root;
}

inline std::string corpusPath(const std::string &relative)
{
    return (corpusRoot() / relative).string();
}

// The text of one cell, or "(no cell)" where the sheet has none there.
inline std::string cellTextAt(const xls::Sheet &sheet, uint32_t row, uint32_t col)
{
    for (const xls::Cell &c : sheet.cells)
        if (c.row == row && c.col == col)
            return c.text;
    return "(no cell)";
}

// Skips the test where the corpus file or folder is absent.
#define SKIP_WITHOUT_CORPUS(path)                                                                            \
    if (!std::filesystem::exists(path))                                                                      \
    GTEST_SKIP() << "no corpus at " << (path)
