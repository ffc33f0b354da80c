// Record framing of the workbook stream: id (u16), length (u16), body; CONTINUE handling.
#pragma once

#include "errors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace xls {

namespace rec {
constexpr uint16_t Formula = 0x0006, Eof = 0x000A, FilePass = 0x002F, Continue = 0x003C, Window1 = 0x003D,
                   DateMode = 0x0022, Codepage = 0x0042, BoundSheet = 0x0085, MulRk = 0x00BD,
                   MulBlank = 0x00BE, RString = 0x00D6, Xf = 0x00E0, Sst = 0x00FC, LabelSst = 0x00FD,
                   Blank = 0x0201, Number = 0x0203, Label = 0x0204, BoolErr = 0x0205, Formula3 = 0x0206,
                   String = 0x0207, Array = 0x0221, Rk = 0x027E, Table = 0x0236, Formula4 = 0x0406,
                   Format = 0x041E, ShrFmla = 0x04BC, Bof = 0x0809, Bof2 = 0x0009, Bof3 = 0x0209,
                   Bof4 = 0x0409, SupBook = 0x01AE, ExternSheet = 0x0017, ExternName = 0x0023, Name = 0x0018;
}

struct Record {
    uint16_t id = 0;
    size_t offset = 0; // of the record header in the stream
    std::span<const uint8_t> body;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> stream, size_t pos = 0) : m_stream(stream), m_pos(pos) {}

    // The next record; false at the end of the stream (fewer than 4 bytes left). A body that
    // runs past the end of the stream throws Damaged.
    bool next(Record &r)
    {
        if (m_pos > m_stream.size() || m_stream.size() - m_pos < 4)
            return false;
        const uint8_t *p = m_stream.data() + m_pos;
        r.id = uint16_t(p[0] | p[1] << 8);
        const size_t len = size_t(p[2] | p[3] << 8);
        if (m_stream.size() - m_pos - 4 < len)
            throw Damaged("a record runs past the end of the workbook stream");
        r.offset = m_pos;
        r.body = m_stream.subspan(m_pos + 4, len);
        m_pos += 4 + len;
        return true;
    }

    // Id of the next record, or -1 at the end.
    int peekId() const
    {
        if (m_pos > m_stream.size() || m_stream.size() - m_pos < 4)
            return -1;
        return m_stream[m_pos] | m_stream[m_pos + 1] << 8;
    }

    // Bodies of the CONTINUE records that follow, consumed.
    void continues(std::vector<std::span<const uint8_t>> &out)
    {
        Record r;
        while (peekId() == rec::Continue && next(r))
            out.push_back(r.body);
    }

    size_t position() const { return m_pos; }

private:
    std::span<const uint8_t> m_stream;
    size_t m_pos;
};

} // namespace xls
