// The reader: workbook globals, then the active sheet's cell records, as displayed text.
#include "workbook.h"

#include "container.h"
#include "cursor.h"
#include "error_values.h"
#include "formula.h"
#include "formula_detail.h"
#include "numfmt.h"
#include "records.h"
#include "workbook_strings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace xls {

namespace {

struct Tab {
    uint32_t offset = 0; // of the sheet's BOF in the stream
    uint8_t type = 0; // 0 worksheet/dialog, 1 macro sheet, 2 chart, 6 VB module
};

struct Globals {
    int biff = 8;
    int codepage = 1252;
    bool date1904 = false;
    bool haveWindow1 = false;
    int itabCur = 0;
    std::vector<Tab> tabs;
    std::unordered_map<uint16_t, std::string> formats;
    std::vector<uint16_t> xfFormat; // ifmt of each XF, in file order
    std::vector<std::string_view> xfCode; // its format code
    SharedStrings sst;
    LinkTable links;
    size_t end = 0; // stream position after the globals' EOF
};

size_t characters(std::string_view utf8)
{
    return size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

bool isBof(uint16_t id)
{
    return id == rec::Bof || id == rec::Bof2 || id == rec::Bof3 || id == rec::Bof4;
}

int biffOf(const Record &bof)
{
    if (bof.id != rec::Bof)
        throw Refusal("the workbook is in the Excel 2.x-4.0 (BIFF2-4) format, which is not supported");
    Cursor in(bof.body);
    const uint16_t vers = in.u16();
    if (vers >= 0x0600 && vers < 0x0700)
        return 8;
    if (vers >= 0x0500 && vers < 0x0600)
        return 5;
    return bof.body.size() >= 16 ? 8 : 5;
}

// The record's body joined with the CONTINUE records that follow it, in storage; the pieces, the
// record's own body first, also in parts when asked for.
std::span<const uint8_t> joined(const Record &r, RecordReader &reader, std::vector<uint8_t> &storage,
                                std::vector<std::span<const uint8_t>> *parts = nullptr)
{
    if (reader.peekId() != rec::Continue)
        return r.body;
    std::vector<std::span<const uint8_t>> ownParts;
    std::vector<std::span<const uint8_t>> &pieces = parts ? *parts : ownParts;
    pieces.push_back(r.body);
    reader.continues(pieces);
    storage.clear();
    for (auto p : pieces)
        storage.insert(storage.end(), p.begin(), p.end());
    return storage;
}

// A BOUNDSHEET: one tab, in tab order.
void addTab(Globals &globals, Cursor &in)
{
    Tab tab;
    tab.offset = in.u32();
    in.u8();
    tab.type = in.u8();
    std::string name;
    try {
        name = globals.biff == 8 ? readUnicodeString(in, false) : readByteString(in, false, globals.codepage);
    } catch (const ShortRecord &) {
        // A short name does not hide the tab: it still counts for WINDOW1.
    }
    globals.tabs.push_back(tab);
    globals.links.sheetNames.push_back(std::move(name));
}

// A FORMAT: the code of one format id.
void addFormat(Globals &globals, Cursor &in)
{
    const uint16_t ifmt = in.u16();
    std::string &code = globals.formats[ifmt];
    try {
        code = globals.biff == 8 ? readUnicodeString(in, true) : readByteString(in, false, globals.codepage);
    } catch (const ShortRecord &) {
        code = "General";
    }
    // Excel keeps codes of at most 255 characters; a longer one is crafted, and every
    // cell under it would cost its length.
    if (characters(code) > 255)
        code = "General";
}

// One record of the globals substream; CONTINUE records that belong to it are consumed.
void globalsRecord(Globals &globals, const Record &r, RecordReader &reader, bool &sawCodepage)
{
    Cursor in(r.body);
    switch (r.id) {
    case rec::FilePass:
        throw Refusal("the workbook is password-protected (encrypted), which is not supported");
    case rec::Codepage:
        if (r.body.size() >= 2) {
            globals.codepage = in.u16();
            sawCodepage = true;
        }
        break;
    case rec::DateMode:
        if (r.body.size() >= 2)
            globals.date1904 = in.u16() == 1;
        break;
    case rec::Window1:
        if (!globals.haveWindow1 && r.body.size() >= 12) {
            globals.haveWindow1 = true;
            in.skip(10);
            globals.itabCur = in.u16();
        }
        break;
    case rec::BoundSheet: addTab(globals, in); break;
    case rec::Format: addFormat(globals, in); break;
    case rec::Xf:
        if (r.body.size() >= 4) {
            in.skip(2);
            globals.xfFormat.push_back(in.u16());
        } else {
            globals.xfFormat.push_back(0);
        }
        break;
    case rec::Sst: {
        std::vector<std::span<const uint8_t>> segments;
        segments.push_back(r.body.size() >= 8 ? r.body.subspan(8) : std::span<const uint8_t>());
        reader.continues(segments);
        globals.sst = parseSst(segments);
        break;
    }
    case rec::SupBook:
    case rec::ExternSheet:
    case rec::ExternName:
    case rec::Name: {
        std::vector<uint8_t> storage;
        globals.links.addRecord(r.id, joined(r, reader, storage));
        break;
    }
    default: break;
    }
}

// The format code of each XF, in file order, for the cells to look up by index.
void resolveXfCodes(Globals &globals)
{
    globals.xfCode.reserve(globals.xfFormat.size());
    for (uint16_t ifmt : globals.xfFormat) {
        auto it = globals.formats.find(ifmt);
        if (it != globals.formats.end())
            globals.xfCode.push_back(it->second);
        else
            globals.xfCode.push_back(ifmt <= 49 ? builtinFormatCode(ifmt) : std::string_view("General"));
    }
}

Globals readGlobals(std::span<const uint8_t> stream)
{
    Globals globals;
    RecordReader reader(stream);
    Record r;
    if (!reader.next(r) || !isBof(r.id))
        throw Damaged("the workbook stream does not start with a BOF record");
    globals.biff = biffOf(r);
    bool sawCodepage = false;
    bool ended = false;
    while (!ended && reader.next(r)) {
        ended = r.id == rec::Eof;
        if (!ended)
            globalsRecord(globals, r, reader, sawCodepage);
    }
    if (!ended)
        throw Damaged("the workbook stream ends inside the workbook globals");
    if (globals.biff == 8 || !sawCodepage)
        globals.codepage = 1252; // BIFF8 text never uses the code page; BIFF5 without CODEPAGE: Windows-1252
    globals.links.biff = globals.biff;
    globals.links.codepage = globals.codepage;
    globals.end = reader.position();
    resolveXfCodes(globals);
    return globals;
}

// Start of the selected tab's substream: its BOUNDSHEET offset when that points at a BOF;
// otherwise (damaged offsets) the tab-th top-level substream after the globals, in order.
size_t sheetStart(std::span<const uint8_t> stream, const Globals &globals, size_t tab)
{
    const size_t off = globals.tabs[tab].offset;
    if (off >= globals.end && off <= stream.size() && stream.size() - off >= 4
        && (stream[off] | stream[off + 1] << 8) == rec::Bof)
        return off;
    RecordReader reader(stream, globals.end);
    Record r;
    size_t index = 0;
    int depth = 0;
    while (reader.next(r)) {
        if (r.id == rec::Bof) {
            if (depth == 0 && index++ == tab)
                return r.offset;
            ++depth;
        } else if (r.id == rec::Eof && depth > 0) {
            --depth;
        }
    }
    throw Damaged("the sheet's position in the workbook stream is invalid");
}

// The cells a shared formula, array formula or data table covers.
struct Range {
    uint32_t rowFirst = 0, rowLast = 0, colFirst = 0, colLast = 0;
    bool contains(uint32_t row, uint32_t col) const
    {
        return row >= rowFirst && row <= rowLast && col >= colFirst && col <= colLast;
    }
};

struct Group { // SHRFMLA or ARRAY
    Range range;
    std::span<const uint8_t> rgce, rgcb;
};

struct TableRec {
    Range range;
    uint16_t flags, rowInpRow, colInpRow, rowInpCol, colInpCol;
};

struct PendingFormula {
    size_t entry;
    std::span<const uint8_t> rgce, rgcb;
};

double rkValue(uint32_t rk)
{
    double d;
    if (rk & 0x02) {
        d = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    if (rk & 0x01)
        d /= 100;
    return d;
}

std::string cellName(uint32_t row, uint32_t col)
{
    return detail::columnLetters(col) + std::to_string(row + 1);
}

uint64_t key(uint32_t row, uint32_t col)
{
    return uint64_t(row) << 32 | col;
}

constexpr size_t kGroupsPerAnchor = 8;

// Text a sheet may show: 64 bytes per byte of the stream, at least 64 MiB. Real sheets stay far
// below (a cell record of 6 to 30 bytes rarely shows more than a few dozen characters).
constexpr size_t kTextPerStreamByte = 64, kTextFloor = size_t(64) << 20;

class SheetReader {
public:
    SheetReader(std::span<const uint8_t> stream, const Globals &globals, size_t tab)
        : m_stream(stream), m_globals(globals), m_tab(tab),
          m_textLeft(std::max(kTextFloor, stream.size() * kTextPerStreamByte))
    {}

    Sheet read(size_t start)
    {
        // A cell record takes 14 bytes or more (MULRK cells 6, rarely): enough room for most
        // sheets without moving the cells, and bounded by the stream's bytes.
        m_entries.reserve((m_stream.size() - std::min(start, m_stream.size())) / 16);
        RecordReader reader(m_stream, start);
        Record r;
        int depth = 0;
        bool ended = false;
        while (!ended && reader.next(r)) {
            if (r.id == rec::Bof) {
                // A worksheet that lacks its EOF: the next sheet starts here.
                ended = depth >= 1 && r.body.size() >= 4 && (r.body[2] | r.body[3] << 8) == 0x0010;
                ++depth;
                continue;
            }
            if (r.id == rec::Eof) {
                ended = --depth <= 0;
                continue;
            }
            if (depth != 1)
                continue; // embedded chart or other nested substream: nothing becomes a cell
            try {
                record(r, reader);
            } catch (const ShortRecord &) {
                throw Damaged("a cell record is shorter than its fields");
            }
        }
        // Cut off before its EOF, the sheet may have lost any number of rows: not a sheet to show.
        if (!ended)
            throw Damaged("the workbook stream ends inside the sheet");
        resolveFormulas();
        return finish();
    }

private:
    std::string_view codeOf(uint16_t ixfe) const
    {
        return ixfe < m_globals.xfCode.size() ? m_globals.xfCode[ixfe] : std::string_view("General");
    }

    void count(uint32_t row, uint32_t col)
    {
        m_rowCount = std::max(m_rowCount, row + 1);
        m_colCount = std::max(m_colCount, col + 1);
    }

    void add(uint32_t row, uint32_t col, std::string text)
    {
        count(row, col);
        spend(text.size());
        m_entries.push_back({row, col, std::move(text)});
    }

    // Cells may repeat one long shared string, format or shared formula: the text they hold
    // is kept within a multiple of the stream's size so a small file cannot fill the memory.
    void spend(size_t bytes)
    {
        if (bytes > m_textLeft)
            throw Damaged("its cells repeat more text than a workbook of its size can hold");
        m_textLeft -= bytes;
    }

    void addNumber(uint32_t row, uint32_t col, uint16_t ixfe, double value)
    {
        const std::string_view code = codeOf(ixfe);
        if (code == "General")
            add(row, col, formatGeneral(value)); // never blank at either end, never a line break
        else
            addFormatted(row, col, formatNumber(value, code, m_globals.date1904));
    }

    // Blanks a format pads with are trimmed away, but they were built: they count as well.
    void addFormatted(uint32_t row, uint32_t col, std::string &&raw)
    {
        std::string text = cleanText(raw);
        spend(raw.size() - std::min(raw.size(), text.size()));
        add(row, col, std::move(text));
    }

    void addText(uint32_t row, uint32_t col, uint16_t ixfe, std::string_view text)
    {
        const std::string_view code = codeOf(ixfe);
        if (code == "General" || code == "@")
            add(row, col, cleanText(text));
        else
            addFormatted(row, col, formatText(text, code));
    }

    // Texts longer than one record (BIFF5 keeps at most 2080 bytes in one, BIFF8 8224) and formulas
    // with long array constants go on in CONTINUE records.
    static bool continues(uint16_t id)
    {
        return id == rec::Label || id == rec::RString || id == rec::Formula || id == rec::Formula3
               || id == rec::Formula4 || id == rec::ShrFmla || id == rec::Array;
    }

    // The record's body; for one that goes on in CONTINUE records, the pieces in parts and their
    // bytes joined, kept with the sheet because formula tokens are read after its last record.
    std::span<const uint8_t> wholeBody(const Record &r, RecordReader &reader,
                                       std::vector<std::span<const uint8_t>> &parts)
    {
        if (!continues(r.id) || reader.peekId() != rec::Continue)
            return r.body;
        return joined(r, reader, m_storage.emplace_back(), &parts);
    }

    void record(const Record &r, RecordReader &reader)
    {
        std::vector<std::span<const uint8_t>> parts; // the body and its CONTINUE bodies, when it has any
        Cursor in(wholeBody(r, reader, parts));
        switch (r.id) {
        case rec::Number:
        case rec::Rk: {
            const uint16_t row = in.u16(), col = in.u16(), ixfe = in.u16();
            addNumber(row, col, ixfe, r.id == rec::Number ? in.f64() : rkValue(in.u32()));
            break;
        }
        case rec::MulRk: readMulRk(in); break;
        case rec::LabelSst: readLabelSst(in); break;
        case rec::Label:
        case rec::RString: readLabel(in, parts); break;
        case rec::BoolErr: readBoolErr(in); break;
        case rec::Formula:
        case rec::Formula3:
        case rec::Formula4: readFormula(in); break;
        case rec::ShrFmla:
        case rec::Array: readGroup(r.id, in); break;
        case rec::Table: readTable(in); break;
        default: break;
        }
    }

    void readMulRk(Cursor &in)
    {
        const size_t n = in.remaining() >= 6 ? (in.remaining() - 6) / 6 : 0;
        const uint16_t row = in.u16(), col = in.u16();
        for (size_t i = 0; i < n; ++i) {
            const uint16_t ixfe = in.u16();
            addNumber(row, uint32_t(col + i), ixfe, rkValue(in.u32()));
        }
    }

    void readLabelSst(Cursor &in)
    {
        const uint16_t row = in.u16(), col = in.u16(), ixfe = in.u16();
        const uint32_t isst = in.u32();
        if (isst < m_globals.sst.size())
            addText(row, col, ixfe, m_globals.sst[isst]);
        else
            add(row, col, {});
    }

    void readLabel(Cursor &in, const std::vector<std::span<const uint8_t>> &parts)
    {
        const uint16_t row = in.u16(), col = in.u16(), ixfe = in.u16();
        // BIFF8 characters resume after a fresh flags byte in each CONTINUE record.
        const std::string text = m_globals.biff != 8 ? readByteString(in, true, m_globals.codepage)
                                 : parts.empty()     ? readUnicodeString(in, true)
                                                     : readUnicodeString(parts, in.position());
        addText(row, col, ixfe, text);
    }

    void readBoolErr(Cursor &in)
    {
        const uint16_t row = in.u16(), col = in.u16();
        in.u16();
        const uint8_t value = in.u8(), isError = in.u8();
        if (isError)
            add(row, col, std::string(errorValueText(value)));
        else
            add(row, col, value ? "TRUE" : "FALSE");
    }

    // The cell is added now, for its place among the cells; its text comes after the last record.
    void readFormula(Cursor &in)
    {
        const uint16_t row = in.u16(), col = in.u16();
        in.skip(2 + 8 + 2 + 4);
        const uint16_t cce = in.u16();
        auto rgce = in.bytes(cce);
        auto rgcb = in.rest();
        add(row, col, {});
        m_formulas.push_back({m_entries.size() - 1, rgce, rgcb});
        m_lastFormula = key(row, col);
    }

    // SHRFMLA or ARRAY: the tokens the cells of a range share.
    void readGroup(uint16_t id, Cursor &in)
    {
        Group group;
        group.range.rowFirst = in.u16();
        group.range.rowLast = in.u16();
        group.range.colFirst = in.u8();
        group.range.colLast = in.u8();
        in.skip(id == rec::ShrFmla ? 2 : 6);
        const uint16_t cce = in.u16();
        group.rgce = in.bytes(cce);
        group.rgcb = in.rest();
        // Real files overlap a group or two at one anchor; more are crafted and would make
        // every lookup at that anchor long.
        auto &list =
            (id == rec::ShrFmla ? m_shared : m_arrays)[key(group.range.rowFirst, group.range.colFirst)];
        if (list.size() < kGroupsPerAnchor)
            list.push_back(group);
    }

    void readTable(Cursor &in)
    {
        TableRec t;
        t.range.rowFirst = in.u16();
        t.range.rowLast = in.u16();
        t.range.colFirst = in.u8();
        t.range.colLast = in.u8();
        t.flags = in.u16();
        t.rowInpRow = in.u16();
        t.colInpRow = in.u16();
        t.rowInpCol = in.u16();
        t.colInpCol = in.u16();
        m_tables[key(t.range.rowFirst, t.range.colFirst)] = t;
        // tTbl in the cells points at the table's top-left cell, which is the formula's
        // cell minus one row and column in Excel's files: index by both.
        m_tables.emplace(m_lastFormula, t);
    }

    std::string decompile(std::span<const uint8_t> rgce, std::span<const uint8_t> rgcb, uint32_t row,
                          uint32_t col)
    {
        spend(rgce.size()); // a shared formula's tokens are read again for every cell
        FormulaContext ctx;
        ctx.links = &m_globals.links;
        ctx.biff = m_globals.biff;
        ctx.row = row;
        ctx.col = col;
        ctx.sheet = int(m_tab);
        try {
            return decompileFormula(rgce, rgcb, ctx);
        } catch (const std::exception &) {
            return {}; // a formula that cannot be decompiled leaves its cell without text
        }
    }

    const Group *findGroup(const std::unordered_map<uint64_t, std::vector<Group>> &groups, uint32_t anchorRow,
                           uint32_t anchorCol, uint32_t row, uint32_t col) const
    {
        auto it = groups.find(key(anchorRow, anchorCol));
        if (it == groups.end())
            return nullptr;
        for (const Group &group : it->second)
            if (group.range.contains(row, col))
                return &group;
        return &it->second.front();
    }

    std::string tableText(const TableRec &t) const
    {
        const std::string first = cellName(t.rowInpRow, t.colInpRow);
        if (t.flags & 0x08)
            return "{=TABLE(" + first + "," + cellName(t.rowInpCol, t.colInpCol) + ")}";
        if (t.flags & 0x04)
            return "{=TABLE(" + first + ",)}";
        return "{=TABLE(," + first + ")}";
    }

    std::string formulaText(const PendingFormula &formula)
    {
        const Cell &cell = m_entries[formula.entry];
        const auto &rgce = formula.rgce;
        if (rgce.size() >= 4 && (rgce[0] == 0x01 || rgce[0] == 0x02)) {
            const uint32_t anchorRow = uint32_t(rgce[1] | rgce[2] << 8);
            const uint32_t anchorCol = rgce.size() >= 5 ? uint32_t(rgce[3] | rgce[4] << 8) : rgce[3];
            if (rgce[0] == 0x01) {
                if (const Group *array = findGroup(m_arrays, anchorRow, anchorCol, cell.row, cell.col)) {
                    std::string text = "{";
                    text += decompile(array->rgce, array->rgcb, cell.row, cell.col);
                    text += '}';
                    return text;
                }
                if (const Group *shared = findGroup(m_shared, anchorRow, anchorCol, cell.row, cell.col))
                    return decompile(shared->rgce, shared->rgcb, cell.row, cell.col);
                for (const auto &[anchor, list] :
                     m_shared) // a tExp whose anchor is off: any group holding the cell
                    for (const Group &group : list) {
                        if (!searched())
                            return {};
                        if (group.range.contains(cell.row, cell.col))
                            return decompile(group.rgce, group.rgcb, cell.row, cell.col);
                    }
                return {};
            }
            auto it = m_tables.find(key(anchorRow, anchorCol));
            if (it != m_tables.end())
                return tableText(it->second);
            for (const auto &[anchor, table] : m_tables) {
                if (!searched())
                    return {};
                if (table.range.contains(cell.row, cell.col))
                    return tableText(table);
            }
            return {};
        }
        return decompile(rgce, formula.rgcb, cell.row, cell.col);
    }

    // One step of the search for the group of a formula whose anchor is off. Such formulas are
    // rare, but a crafted sheet of many of them and many groups would take groups x formulas
    // steps: past a sheet-wide allowance they stay without text.
    bool searched()
    {
        if (m_searchSteps == 0)
            return false;
        --m_searchSteps;
        return true;
    }

    void resolveFormulas()
    {
        for (const PendingFormula &f : m_formulas) {
            m_entries[f.entry].text = cleanText(formulaText(f));
            spend(m_entries[f.entry].text.size());
        }
    }

    Sheet finish()
    {
        Sheet sheet;
        sheet.rowCount = m_rowCount;
        sheet.colCount = m_colCount;
        // Stable: for the same cell, a later record replaces an earlier one. Writers emit cells in
        // order, so the sort is mostly skipped.
        const auto less = [](const Cell &a, const Cell &b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        };
        if (!std::is_sorted(m_entries.begin(), m_entries.end(), less))
            std::stable_sort(m_entries.begin(), m_entries.end(), less);
        // Compacted in place: the cells' vector becomes the sheet's, without a copy.
        size_t kept = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (i + 1 < m_entries.size() && m_entries[i + 1].row == m_entries[i].row
                && m_entries[i + 1].col == m_entries[i].col)
                continue;
            if (m_entries[i].text.empty())
                continue;
            if (kept != i)
                m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        }
        m_entries.resize(kept);
        if (m_entries.capacity() / 2 > kept)
            m_entries.shrink_to_fit(); // the reserve was sized by bytes, not cells: give back a large excess
        sheet.cells = std::move(m_entries);
        return sheet;
    }

    std::span<const uint8_t> m_stream;
    const Globals &m_globals;
    size_t m_tab;
    std::vector<Cell> m_entries;
    std::vector<PendingFormula> m_formulas;
    std::unordered_map<uint64_t, std::vector<Group>> m_shared, m_arrays;
    std::unordered_map<uint64_t, TableRec> m_tables;
    std::vector<std::vector<uint8_t>> m_storage;
    uint64_t m_lastFormula = ~uint64_t(0);
    size_t m_searchSteps = size_t(1) << 22;
    size_t m_textLeft;
    uint32_t m_rowCount = 0, m_colCount = 0;
};

Sheet readStream(std::span<const uint8_t> stream)
{
    const Globals globals = readGlobals(stream);
    if (globals.tabs.empty())
        return {};
    size_t tab = 0;
    if (globals.haveWindow1) {
        tab = size_t(globals.itabCur) < globals.tabs.size() ? size_t(globals.itabCur) : 0;
    } else {
        for (size_t i = 0; i < globals.tabs.size(); ++i)
            if (globals.tabs[i].type == 0) {
                tab = i;
                break;
            }
    }
    if (globals.tabs[tab].type != 0)
        return {}; // chart, macro sheet or VB module: no cells
    SheetReader reader(stream, globals, tab);
    return reader.read(sheetStart(stream, globals, tab));
}

std::string prefix(const std::string &name)
{
    return "cannot read \"" + name + "\": ";
}

} // namespace

Sheet readActiveSheetFromMemory(const uint8_t *data, size_t size, const std::string &name)
{
    try {
        const WorkbookStream stream = openWorkbookStream(data, size);
        return readStream(stream.bytes());
    } catch (const Refusal &e) {
        throw Error(prefix(name) + e.what());
    } catch (const Error &e) {
        throw Error(prefix(name) + "the workbook is damaged (" + e.what() + ")");
    } catch (const std::bad_alloc &) {
        throw Error(prefix(name) + "the workbook is damaged (out of memory)");
    }
}

Sheet readActiveSheet(const std::string &path)
{
    // Non-blocking, so a pipe under the name cannot hold the caller; only a regular file is
    // read, by its size, so a device cannot feed it without end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw Error("cannot open \"" + path + "\": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw Error("cannot open \"" + path + "\": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        throw Error("cannot open \"" + path + "\": " + std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode))
        throw Error("cannot open \"" + path + "\": not a regular file");
    if (st.st_size == 0)
        return readActiveSheetFromMemory(nullptr, 0, path);
    // Populated at once: every page is read, and one call costs less than a fault per page.
    void *map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED)
        throw Error("cannot read \"" + path + "\": " + std::strerror(errno));
    struct Unmap {
        void *p;
        size_t n;
        ~Unmap() { ::munmap(p, n); }
    } unmap{map, size_t(st.st_size)};
    return readActiveSheetFromMemory(static_cast<const uint8_t *>(map), size_t(st.st_size), path);
}

} // namespace xls
