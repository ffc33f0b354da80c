// The compound document (OLE2/CFB) container, read with libgsf: finds the workbook stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

// The bytes of the "Workbook" (or, failing that, "Book") stream, names matched in any letter
// case. Throws Refusal (not a compound document, no workbook stream, encrypted OOXML) or
// Damaged (the container cannot be read).
std::vector<uint8_t> readWorkbookStream(const uint8_t *data, size_t size);

} // namespace xls
