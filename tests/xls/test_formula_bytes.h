// Builders for hand-made formula tokens and link records in the formula tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace formula_bytes {

using Bytes = std::vector<uint8_t>;

// Takes the left operand by value, so a chain such as Bytes{0x1E} + u16(v) appends onto a fresh
// copy and neither argument is changed.
inline Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives two bytes, low byte first, and keeps only the low 16 bits of v. For example, u16(0x1234)
// gives {0x34, 0x12} and u16(0x12345) gives {0x45, 0x23}.
inline Bytes u16(unsigned v)
{
    return {uint8_t(v & 0xFF), uint8_t(v >> 8)};
}
// Copies the bit pattern of d through memcpy, which avoids type punning, then emits the eight
// bytes low byte first.
inline Bytes f64(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Bytes b;
    for (int i = 0; i < 8; ++i)
        b.push_back(uint8_t(bits >> (8 * i)));
    return b;
}
inline Bytes chars(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

// BIFF8 strings with a flags byte of 0 (one byte per character).
inline Bytes str8(const std::string &s)
{
    // The count is a single byte, so s must stay within 255 characters to be described correctly.
    return Bytes{uint8_t(s.size()), 0} + chars(s);
}
// The 16-bit character count comes before the flags byte, so the header is three bytes against the
// two of str8.
inline Bytes str16(const std::string &s)
{
    return u16(unsigned(s.size())) + Bytes{0} + chars(s);
}

inline Bytes tInt(unsigned v)
{
    return Bytes{0x1E} + u16(v);
}
inline Bytes tNum(double d)
{
    return Bytes{0x1F} + f64(d);
}
inline Bytes tStr(const std::string &s)
{
    return Bytes{0x17} + str8(s);
}
inline Bytes tBool(bool b)
{
    return {0x1D, uint8_t(b)};
}
inline Bytes tErr(uint8_t code)
{
    return {0x1C, code};
}
inline Bytes op(uint8_t id)
{
    return {id};
}
inline Bytes tFunc(unsigned iftab)
{
    return Bytes{0x41} + u16(iftab);
}
inline Bytes tFuncVar(unsigned argc, unsigned iftab)
{
    return Bytes{0x42, uint8_t(argc)} + u16(iftab);
}
inline Bytes tAttr(uint8_t flags, unsigned data)
{
    return Bytes{0x19, flags} + u16(data);
}
// Packs the type into the low byte of the data word and the count into the high byte. For example,
// tSpace(1, 2) gives data 0x0201 and the bytes 0x19 0x40 0x01 0x02.
inline Bytes tSpace(uint8_t type, uint8_t count)
{
    return tAttr(0x40, unsigned(type) | unsigned(count) << 8);
}

// BIFF8 column field: bits 0-13 column, 0x4000 column relative, 0x8000 row relative.
inline Bytes colField(unsigned col, bool rowRel, bool colRel)
{
    // col must stay below 0x4000, or it spills into the two flag bits.
    return u16(col | (colRel ? 0x4000u : 0) | (rowRel ? 0x8000u : 0));
}
inline Bytes tRef(unsigned row, unsigned col, bool rowRel = true, bool colRel = true)
{
    return Bytes{0x44} + u16(row) + colField(col, rowRel, colRel);
}
// Takes both rows first and then both columns, in the order they are written. A single rel sets
// both flags on both corners.
inline Bytes tArea(unsigned r1, unsigned r2, unsigned c1, unsigned c2, bool rel = true)
{
    return Bytes{0x25} + u16(r1) + u16(r2) + colField(c1, rel, rel) + colField(c2, rel, rel);
}
// Shared-formula offsets: signed row offset, signed 8-bit column offset.
inline Bytes tRefN(int dRow, int dCol)
{
    // Masking the cast gives the two's-complement field. dRow = -1 becomes 0xFFFF, and dCol = -2
    // becomes 0xFE; with both relative flags set, the column field is 0xC0FE.
    return Bytes{0x4C} + u16(unsigned(dRow) & 0xFFFF) + colField(unsigned(dCol) & 0xFF, true, true);
}
inline Bytes tRef3d(unsigned ixti, unsigned row, unsigned col, bool rel = true)
{
    // rel sets the row and column flags together, so one call cannot build a mixed reference.
    return Bytes{0x5A} + u16(ixti) + u16(row) + colField(col, rel, rel);
}
inline Bytes tArea3d(unsigned ixti, unsigned r1, unsigned r2, unsigned c1, unsigned c2, bool rel = true)
{
    return Bytes{0x3B} + u16(ixti) + u16(r1) + u16(r2) + colField(c1, rel, rel) + colField(c2, rel, rel);
}

} // namespace formula_bytes
