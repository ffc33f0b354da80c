// Bounds-checked little-endian reading of record bodies: every read past the end throws
// ShortRecord.
#pragma once

#include "errors.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace xls {

class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - pos_; }
    size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    uint8_t u8() { need(1); return bytes_[pos_++]; }
    uint16_t u16() { need(2); uint16_t v = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8); pos_ += 2; return v; }
    uint32_t u32()
    {
        need(4);
        uint32_t v = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 | uint32_t(bytes_[pos_ + 2]) << 16
                     | uint32_t(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    double f64()
    {
        need(8);
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | bytes_[pos_ + size_t(i)];
        pos_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::span<const uint8_t> bytes(size_t n) { need(n); auto s = bytes_.subspan(pos_, n); pos_ += n; return s; }
    void skip(size_t n) { need(n); pos_ += n; }
    std::span<const uint8_t> rest() const { return bytes_.subspan(pos_); }

private:
    void need(size_t n) const
    {
        if (n > remaining())
            throw ShortRecord();
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

} // namespace xls
