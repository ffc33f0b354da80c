// Placeholder until the decompiler lands.
#include "formula.h"

#include "workbook.h"

namespace xls {

void LinkTable::addRecord(uint16_t, std::span<const uint8_t>) {}
std::string LinkTable::sheetPrefix(int) const { return "#REF!"; }
std::string LinkTable::sheetPrefixBiff5(int, int, int) const { return "#REF!"; }
std::string LinkTable::definedName(int) const { return "#NAME?"; }
std::string LinkTable::externName(int, int) const { return "#NAME?"; }

std::string decompileFormula(std::span<const uint8_t>, std::span<const uint8_t>, const FormulaContext &)
{
    return "=";
}

} // namespace xls
