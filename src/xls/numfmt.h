// The text a spreadsheet displays for a cell value under its number format.
#pragma once

#include <string>
#include <string_view>

namespace xls {

// en-US code of a built-in format id (0..49); "General" for ids without a built-in code.
std::string_view builtinFormatCode(int id);

// A number as a wide General cell shows it: at most 15 significant digits, trailing zeros
// dropped, scientific (1.5E+15, 1E-05) from 1E15 up and below 1E-4 in magnitude.
std::string formatGeneral(double value);

// A number under a format code (sections, conditions, colours, literals, grouping, percent,
// scientific, fractions, dates and times). date1904 selects the workbook's date system.
std::string formatNumber(double value, std::string_view formatCode, bool date1904);

// A text value under a format code: the text section ("@") where the code has one.
std::string formatText(std::string_view text, std::string_view formatCode);

} // namespace xls
