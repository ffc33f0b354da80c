// Crafted workbooks that make a careless reader work or allocate far beyond the file's size:
// cells repeating one long string or shared formula, shared-formula pointers whose group is
// missing among many groups, many groups at one anchor. Built in memory: they are large.
#include "xls/workbook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes &b, unsigned v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void put32(Bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void record(Bytes &out, unsigned id, const Bytes &body)
{
    put16(out, id);
    put16(out, unsigned(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

Bytes bof(unsigned type)
{
    Bytes b;
    for (unsigned v : {0x0600u, type, 0x0DBBu, 0x07CCu})
        put16(b, v);
    put32(b, 0);
    put32(b, 6);
    return b;
}

// Globals (extra records, one worksheet), then the sheet's records.
Bytes workbookStream(const Bytes &globalsExtra, const Bytes &sheet)
{
    Bytes head;
    record(head, 0x0809, bof(0x0005));
    head.insert(head.end(), globalsExtra.begin(), globalsExtra.end());
    const size_t boundSheetSize = 4 + 8 + 1, eofSize = 4;
    Bytes boundSheet;
    put32(boundSheet, uint32_t(head.size() + boundSheetSize + eofSize));
    boundSheet.insert(boundSheet.end(), {0, 0, 1, 0, 'A'});
    record(head, 0x0085, boundSheet);
    record(head, 0x000A, {});
    record(head, 0x0809, bof(0x0010));
    head.insert(head.end(), sheet.begin(), sheet.end());
    record(head, 0x000A, {});
    return head;
}

// A version-3 compound document holding the stream as "Workbook": FAT sectors first, then the
// directory, then the stream's sectors in order.
Bytes compoundDocument(Bytes stream)
{
    constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
    if (stream.size() < 4096)
        stream.resize(4096);
    stream.resize((stream.size() + 511) / 512 * 512);
    const size_t sectors = stream.size() / 512;
    size_t fatSectors = 1;
    while (fatSectors * 128 < sectors + fatSectors + 1)
        ++fatSectors;
    Bytes out = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    out.resize(24);
    for (unsigned v : {0x3Eu, 3u, 0xFFFEu, 9u, 6u})
        put16(out, v);
    out.resize(out.size() + 6);
    for (uint32_t v : {0u, uint32_t(fatSectors), uint32_t(fatSectors), 0u, 4096u, kEnd, 0u, kEnd, 0u})
        put32(out, v);
    for (size_t i = 0; i < 109; ++i)
        put32(out, i < fatSectors ? uint32_t(i) : kFree);
    std::vector<uint32_t> fat(fatSectors, kFatSector);
    fat.push_back(kEnd); // the directory
    for (size_t i = 1; i < sectors; ++i)
        fat.push_back(uint32_t(fatSectors + 1 + i));
    fat.push_back(kEnd);
    fat.resize(fatSectors * 128, kFree);
    for (uint32_t v : fat)
        put32(out, v);
    auto entry = [&](const std::u16string &name, uint8_t type, uint32_t child, uint32_t start,
                     uint32_t size) {
        Bytes e;
        for (char16_t c : name)
            put16(e, c);
        if (!name.empty())
            put16(e, 0);
        const unsigned nameBytes = unsigned(e.size());
        e.resize(64);
        put16(e, nameBytes);
        e.insert(e.end(), {type, 1});
        put32(e, kFree);
        put32(e, kFree);
        put32(e, child);
        e.resize(e.size() + 36);
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        out.insert(out.end(), e.begin(), e.end());
    };
    entry(u"Root Entry", 5, 1, kEnd, 0);
    entry(u"Workbook", 2, kFree, uint32_t(fatSectors + 1), uint32_t(stream.size()));
    entry(u"", 0, kFree, 0, 0);
    entry(u"", 0, kFree, 0, 0);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

xls::Sheet read(const Bytes &globalsExtra, const Bytes &sheet)
{
    const Bytes file = compoundDocument(workbookStream(globalsExtra, sheet));
    return xls::readActiveSheetFromMemory(file.data(), file.size(), "crafted.xls");
}

std::string errorOf(const Bytes &globalsExtra, const Bytes &sheet)
{
    try {
        read(globalsExtra, sheet);
    } catch (const xls::Error &e) {
        return e.what();
    }
    return "(no error)";
}

// FORMULA at (row, col) with the given tokens; SHRFMLA over rows rf..rl, columns cf..cl.
void formula(Bytes &out, unsigned row, unsigned col, const Bytes &rgce)
{
    Bytes b;
    for (unsigned v : {row, col, 0u})
        put16(b, v);
    b.resize(b.size() + 8 + 2 + 4);
    put16(b, unsigned(rgce.size()));
    b.insert(b.end(), rgce.begin(), rgce.end());
    record(out, 0x0006, b);
}

void sharedFormula(Bytes &out, unsigned rf, unsigned rl, unsigned cf, unsigned cl, const Bytes &rgce)
{
    Bytes b;
    put16(b, rf);
    put16(b, rl);
    b.insert(b.end(), {uint8_t(cf), uint8_t(cl), 0, 0});
    put16(b, unsigned(rgce.size()));
    b.insert(b.end(), rgce.begin(), rgce.end());
    record(out, 0x04BC, b);
}

Bytes pointer(unsigned row, unsigned col)
{
    Bytes b = {0x01};
    put16(b, row);
    put16(b, col);
    return b;
}

const Bytes one = {0x1E, 1, 0}; // tInt 1

TEST(XlsLimits, CellsRepeatingOneLongSharedStringAreRefused)
{
    Bytes sst;
    put32(sst, 1);
    put32(sst, 1);
    put16(sst, 8000);
    sst.push_back(0);
    sst.resize(sst.size() + 8000, 'x');
    Bytes globals;
    record(globals, 0x00FC, sst);
    Bytes sheet;
    for (unsigned i = 0; i < 20000; ++i) { // 160 MB of text from a file of 400 kB
        Bytes cell;
        for (unsigned v : {i / 200, i % 200, 0u})
            put16(cell, v);
        put32(cell, 0);
        record(sheet, 0x00FD, cell);
    }
    const std::string message = errorOf(globals, sheet);
    EXPECT_NE(message.find("\"crafted.xls\""), std::string::npos) << message;
    EXPECT_NE(message.find("damaged (its cells repeat more text"), std::string::npos) << message;
}

TEST(XlsLimits, CellsRepeatingOneLongSharedFormulaAreRefused)
{
    Bytes rgce;
    for (int i = 0; i < 240; ++i) // 240 x 255 typed spaces: a formula of 61200 characters
        rgce.insert(rgce.end(), {0x19, 0x40, 0x00, 0xFF});
    rgce.insert(rgce.end(), one.begin(), one.end());
    Bytes sheet;
    formula(sheet, 0, 0, pointer(0, 0));
    sharedFormula(sheet, 0, 4000, 0, 0, rgce);
    for (unsigned row = 1; row <= 4000; ++row)
        formula(sheet, row, 0, pointer(0, 0));
    const std::string message = errorOf({}, sheet);
    EXPECT_NE(message.find("damaged (its cells repeat more text"), std::string::npos) << message;
}

TEST(XlsLimits, SharedFormulaPointersWithoutTheirGroupAmongManyGroups)
{
    // Each pointer names a missing anchor; none of the groups holds its cell.
    const unsigned n = 60000;
    Bytes sheet;
    for (unsigned i = 0; i < n; ++i)
        sharedFormula(sheet, i, i, 200, 200, one);
    for (unsigned i = 0; i < n; ++i)
        formula(sheet, i, 0, pointer(i, 1));
    const xls::Sheet s = read({}, sheet);
    EXPECT_TRUE(s.cells.empty());
    EXPECT_EQ(s.rowCount, n);
}

TEST(XlsLimits, ManyGroupsAtOneAnchor)
{
    // None of the groups holds the cells that point at their anchor: the first one counts.
    Bytes sheet;
    for (unsigned i = 0; i < 100000; ++i)
        sharedFormula(sheet, 0, 0, 0, 0, one);
    for (unsigned row = 1; row < 65536; ++row)
        for (unsigned col = 0; col < 2; ++col)
            formula(sheet, row, col, pointer(0, 0));
    const xls::Sheet s = read({}, sheet);
    ASSERT_EQ(s.cells.size(), 2u * 65535);
    EXPECT_EQ(s.cells.back().text, "=1");
}

// A code longer than any Excel keeps shows its cells as General: each cell would otherwise
// cost the code's length (here 8000 grouping commas).
TEST(XlsLimits, FormatCodeLongerThanExcelKeepsIsGeneral)
{
    const std::string code(8000, ',');
    Bytes format;
    put16(format, 164);
    put16(format, unsigned(code.size()));
    format.push_back(0);
    format.insert(format.end(), code.begin(), code.end());
    Bytes xf;
    put16(xf, 0);
    put16(xf, 164);
    xf.resize(20);
    Bytes globals;
    record(globals, 0x041E, format);
    record(globals, 0x00E0, xf);
    Bytes sheet;
    for (unsigned i = 0; i < 2000; ++i) {
        Bytes cell;
        for (unsigned v : {i / 100, i % 100, 0u})
            put16(cell, v);
        const double value = 1.5;
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put32(cell, uint32_t(bits));
        put32(cell, uint32_t(bits >> 32));
        record(sheet, 0x0203, cell);
    }
    const xls::Sheet s = read(globals, sheet);
    ASSERT_EQ(s.cells.size(), 2000u);
    EXPECT_EQ(s.cells.back().text, "1.5");
}

} // namespace
