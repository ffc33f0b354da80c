// The compound document (OLE2/CFB) container, read with libgsf: finds the workbook stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace xls {

// The workbook stream's bytes. Where the stream's sectors lie in order in the file, the bytes
// are the caller's own (no copy); otherwise libgsf's buffer. Valid while this object and the
// caller's data live.
class WorkbookStream {
public:
    std::span<const uint8_t> bytes() const { return m_bytes; }

private:
    friend WorkbookStream openWorkbookStream(const uint8_t *, size_t);
    std::shared_ptr<void> m_holder; // the libgsf objects
    std::span<const uint8_t> m_bytes;
};

// The "Workbook" (or, failing that, "Book") stream, names matched in any letter case. Throws
// Refusal (not a compound document, no workbook stream, encrypted OOXML) or Damaged (the
// container cannot be read).
WorkbookStream openWorkbookStream(const uint8_t *data, size_t size);

} // namespace xls
