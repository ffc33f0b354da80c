// Pieces shared by the formula decompiler, the link table and the sheet reader: the function
// table, string reading from record bodies, column letters and quoting.
#pragma once

#include "cursor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xls::detail {

struct FunctionInfo {
    const char *name;
    int argc; // fixed argument count, or -1 when the count is variable
};

// nullptr for numbers that name no built-in function.
const FunctionInfo *builtinFunction(unsigned id);

// A string of cch characters: BIFF8 reads a flags byte (bit 0: UTF-16LE) before the
// characters; BIFF5 reads cch bytes in the workbook's code page.
std::string readChars(Cursor &in, size_t cch, int biff, int codepage);

// Column letters of a 0-based column: 0 -> "A", 27 -> "AB".
std::string columnLetters(uint32_t col);

// text between two quote characters, each one inside doubled: "say ""hi""", 'Bob''s'.
std::string quoted(std::string_view text, char quote);

// How a sheet name (or "First:Last" range of names) is written before "!": quoted when it is
// not a plain identifier or could be read as a cell reference; embedded quotes doubled.
// book is an external book's "dir\[file]" prefix, inside the quotes when there are any.
std::string quoteSheetName(std::string_view name, std::string_view book = {});

} // namespace xls::detail
