// Reads the active sheet of an Excel 97-2003 (BIFF8) or Excel 5/95 (BIFF5) workbook into
// text cells, as a spreadsheet displays them (formula cells as their formula text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace xls {

// Every failure of the reader: missing, unreadable, empty, foreign, encrypted or damaged files.
// The message is English, names the file and says why.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Cell {
    uint32_t row = 0; // 0-based: sheet row 1 is 0
    uint32_t col = 0; // 0-based: column A is 0
    std::string text; // UTF-8; line breaks as CR LF; U+0000..U+0020 trimmed from both ends; never empty
};

struct Sheet {
    uint32_t rowCount = 0; // last used row + 1 (0 for a sheet without cells)
    uint32_t colCount = 0; // last used column + 1
    std::vector<Cell> cells; // non-empty cells only, sorted by row, then column
};

// The sheet that was active when the workbook was last saved. Throws xls::Error.
Sheet readActiveSheet(const std::string &path);

// The same from bytes already in memory (the fuzz target's entry). name is used in messages.
Sheet readActiveSheetFromMemory(const uint8_t *data, size_t size, const std::string &name);

} // namespace xls
