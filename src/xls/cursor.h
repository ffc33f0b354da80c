// Bounds-checked little-endian reading of record bodies: every read past the end throws
// ShortRecord.
#pragma once

#include "errors.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace xls {

// Reads forward through a span it does not own, so the bytes must outlive the cursor; every
// advancing read calls need first, so m_pos never passes the span's size.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t remaining() const { return m_bytes.size() - m_pos; }
    size_t position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    uint8_t u8()
    {
        need(1);
        return m_bytes[m_pos++];
    }
    uint16_t u16()
    {
        need(2);
        // Low byte first: bytes 0x34 then 0x12 give 0x1234.
        uint16_t v = uint16_t(m_bytes[m_pos] | m_bytes[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    uint32_t u32()
    {
        need(4);
        uint32_t v = uint32_t(m_bytes[m_pos]) | uint32_t(m_bytes[m_pos + 1]) << 8
                     | uint32_t(m_bytes[m_pos + 2]) << 16 | uint32_t(m_bytes[m_pos + 3]) << 24;
        m_pos += 4;
        return v;
    }
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    double f64()
    {
        need(8);
        uint64_t bits = 0;
        // Walking from the eighth byte down puts the first byte lowest, so the double is read
        // little-endian on any host.
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | m_bytes[m_pos + size_t(i)];
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::span<const uint8_t> bytes(size_t n)
    {
        need(n);
        auto s = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return s;
    }
    void skip(size_t n)
    {
        need(n);
        m_pos += n;
    }
    // Leaves the position where it is, unlike bytes.
    std::span<const uint8_t> rest() const { return m_bytes.subspan(m_pos); }

private:
    void need(size_t n) const
    {
        // Comparing with remaining() instead of adding n to m_pos cannot overflow, even for n near
        // SIZE_MAX.
        if (n > remaining())
            throw ShortRecord();
    }

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};

} // namespace xls
