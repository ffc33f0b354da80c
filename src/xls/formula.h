// Formula text ("=...") from a cell's parsed expression (rgce), never its result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace xls {

class Cursor;

// What a formula can name outside its own cell: sheets, defined names, external books and
// add-in functions. Filled from the workbook globals, in file order.
class LinkTable {
public:
    int biff = 8; // 5 or 8
    int codepage = 1252; // for BIFF5 8-bit strings
    std::vector<std::string> sheetNames; // every BOUNDSHEET name, in tab order

    // Bodies of SUPBOOK (0x01AE), EXTERNSHEET (0x0017), EXTERNNAME (0x0023) and NAME (0x0018)
    // records, with the data of their CONTINUE records appended. Other ids are ignored.
    // A malformed body is kept as unusable; it never throws.
    void addRecord(uint16_t id, std::span<const uint8_t> body);

    // Text for references and names; see formula.cpp. Empty optional-like results use "#REF!".
    std::string sheetPrefix(int ixti) const; // BIFF8 3-D reference: "Sheet1!", "'My Sheet'!", ...
    std::string sheetPrefixBiff5(int ixals, int itabFirst, int itabLast) const;
    // 1-based NAME index. sheet is the tab of the formula's own sheet: a name scoped to another
    // sheet keeps that sheet ("Other!Local"), as the spreadsheet writes it.
    std::string definedName(int index, int sheet = -1) const;
    std::string externName(int ixti, int index,
                           int sheet = -1) const; // tNameX: add-in function or external name

private:
    struct Supbook {
        enum Kind { Self, AddIn, External, Other } kind = Other;
        std::string fileName;
        std::vector<std::string> sheets;
        std::vector<std::string> names;
    };
    struct Xti {
        int supbook = 0, first = 0, last = 0;
    };
    // Records are kept as they come and read at the first lookup, when biff and codepage
    // are final (the reader learns the code page while the records arrive).
    void parsePending() const;
    void parse(uint16_t id, std::span<const uint8_t> body) const;
    void parseSupbook(Cursor &in) const;
    void parseExternSheet(Cursor &in) const;
    void parseExternSheetBiff5(Cursor &in) const;
    void parseName(Cursor &in) const;

    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> m_pending;
    mutable size_t m_parsed = 0;
    mutable std::vector<Supbook> m_supbooks;
    mutable std::vector<Xti> m_xti; // BIFF8 EXTERNSHEET entries
    mutable std::vector<std::string> m_externSheets5; // BIFF5 EXTERNSHEET records, one each
    struct Name {
        std::string text;
        int sheet = -1; // tab the name is scoped to; -1 for a workbook name
    };
    mutable std::vector<Name> m_names;
};

struct FormulaContext {
    const LinkTable *links = nullptr;
    int biff = 8;
    uint32_t row = 0; // the cell holding the formula: relative references of shared formulas
    uint32_t col = 0;
    int sheet = -1; // tab of the sheet holding the formula, for names scoped to a sheet
};

// "=" followed by the expression. rgcb is the extra data after rgce (array constants).
// Throws xls::Error for a malformed or unknown token.
std::string decompileFormula(std::span<const uint8_t> rgce, std::span<const uint8_t> rgcb,
                             const FormulaContext &context);

} // namespace xls
