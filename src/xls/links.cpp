// The workbook's link records (SUPBOOK, EXTERNSHEET, EXTERNNAME, NAME) turned into the text
// that 3-D references, defined names and add-in functions show in formulas.
#include "formula.h"

#include "formula_detail.h"
#include "records.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <unicode/uchar.h>

namespace xls {

namespace detail {

std::string readChars(Cursor &in, size_t cch, int biff, int codepage)
{
    if (biff < 8)
        return codepageToUtf8(in.bytes(cch), codepage);
    const uint8_t flags = in.u8();
    if (flags & 0x01)
        return utf16leToUtf8(in.bytes(cch * 2));
    return latin1ToUtf8(in.bytes(cch));
}

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "A1", "xfd65536", "R1C1", "R", "C3": names Excel would read as a reference.
bool looksLikeReference(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isAsciiLetter(s[i]))
        ++i;
    if (i >= 1 && i <= 3 && i < s.size() && std::all_of(s.begin() + i, s.end(), isDigit))
        return true;
    i = 0;
    auto digits = [&] {
        while (i < s.size() && isDigit(s[i]))
            ++i;
    };
    if (i < s.size() && (s[i] == 'R' || s[i] == 'r')) {
        ++i;
        digits();
    }
    if (i < s.size() && (s[i] == 'C' || s[i] == 'c')) {
        ++i;
        digits();
    }
    return i > 0 && i == s.size();
}

// The code point starting at s[i], i moved past it. Names come from the reader's own decoders;
// a malformed byte still reads as one character (U+FFFD), so nothing runs past the end.
char32_t nextCodePoint(std::string_view s, size_t &i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead < 0x80)
        return lead;
    if (extra == 0 || s.size() - i < extra)
        return 0xFFFD;
    char32_t c = lead & (0x3F >> extra);
    for (size_t k = 0; k < extra; ++k)
        c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

// Bare only when made of letters of any script, digits, "_" and ".", not starting with a digit
// and not readable as a cell reference; "x€" or "a§b" need quotes, "Ωmega" does not.
bool needsQuotes(std::string_view name)
{
    if (name.empty() || isDigit(name.front()) || looksLikeReference(name))
        return true;
    for (size_t i = 0; i < name.size();) {
        const char32_t c = nextCodePoint(name, i);
        if (c >= 0x80 ? !u_isalpha(UChar32(c))
                      : !(isAsciiLetter(char(c)) || isDigit(char(c)) || c == '_' || c == '.'))
            return true;
    }
    return false;
}

// Excel's display of a workbook path from its encoded form (control characters for the
// volume, directory steps and so on), e.g. "\x01Cdata\x03book.xls" -> "C:\data\book.xls".
std::string decodePath(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
        case '\x01':
            if (i + 1 < s.size()) {
                ++i;
                if (s[i] == '@')
                    out += "\\\\";
                else
                    out += std::string(1, s[i]) + ":\\";
            }
            break;
        case '\x02':
        case '\x03': out += '\\'; break;
        case '\x04': out += "..\\"; break;
        case '\x05': ++i; break; // a long volume name: its length, then the name itself
        case '\x06':
        case '\x07':
        case '\x08': break; // start-up and library folders, no text of their own
        default: out += s[i]; break;
        }
    }
    return out;
}

} // namespace

std::string quoteSheetName(std::string_view name, std::string_view book)
{
    const size_t colon = name.find(':');
    const bool quote = colon == std::string_view::npos
                           ? needsQuotes(name)
                           : needsQuotes(name.substr(0, colon)) || needsQuotes(name.substr(colon + 1));
    std::string text = std::string(book) + std::string(name);
    if (!quote && (book.empty() || !needsQuotes(book.substr(1, book.size() - 2))))
        return text;
    return quoted(text, '\'');
}

} // namespace detail

namespace {

const char *const builtinNames[] = {
    "Consolidate_Area", "Auto_Open",       "Auto_Close",   "Extract",         "Database",
    "Criteria",         "Print_Area",      "Print_Titles", "Recorder",        "Data_Form",
    "Auto_Activate",    "Auto_Deactivate", "Sheet_Title",  "_FilterDatabase",
};

// An external book as a closed book shows in Excel's formula bar: "C:\dir\[book.xls]".
std::string bookPrefix(const std::string &path)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return "[" + path + "]";
    return path.substr(0, slash + 1) + "[" + path.substr(slash + 1) + "]";
}

} // namespace

void LinkTable::addRecord(uint16_t id, std::span<const uint8_t> body)
{
    if (id == rec::SupBook || id == rec::ExternSheet || id == rec::ExternName || id == rec::Name)
        m_pending.emplace_back(id, std::vector<uint8_t>(body.begin(), body.end()));
}

void LinkTable::parsePending() const
{
    for (; m_parsed < m_pending.size(); ++m_parsed)
        parse(m_pending[m_parsed].first, m_pending[m_parsed].second);
}

void LinkTable::parse(uint16_t id, std::span<const uint8_t> body) const
{
    Cursor in(body);
    try {
        switch (id) {
        case rec::SupBook: parseSupbook(in); return;
        case rec::ExternSheet:
            if (biff >= 8)
                parseExternSheet(in);
            else
                parseExternSheetBiff5(in);
            return;
        case rec::ExternName:
            if (m_supbooks.empty())
                return;
            m_supbooks.back().names.emplace_back();
            in.skip(6);
            m_supbooks.back().names.back() = detail::readChars(in, in.u8(), biff, codepage);
            return;
        case rec::Name: parseName(in); return;
        default: return;
        }
    } catch (const ShortRecord &) {
        // Keep the entry (indexes into the tables stay right) but leave it unusable.
    }
}

// ctab, then cch: 0x0401 this workbook, 0x3A01 add-in functions, else an encoded book path and
// its sheet names.
void LinkTable::parseSupbook(Cursor &in) const
{
    const uint16_t ctab = in.u16();
    const uint16_t cch = in.u16();
    Supbook book;
    if (cch == 0x0401 || cch == 0x3A01) {
        book.kind = cch == 0x0401 ? Supbook::Self : Supbook::AddIn;
        m_supbooks.push_back(book);
        return;
    }
    // Pushed before reading, so a damaged body still keeps later EXTERNSHEET indexes right.
    m_supbooks.push_back(book);
    std::string path = detail::readChars(in, cch, 8, codepage);
    Supbook &added = m_supbooks.back();
    if (!path.empty() && path[0] == '\x01') {
        added.kind = Supbook::External;
        added.fileName = detail::decodePath(path.substr(1));
    } else if (!path.empty() && path[0] == '\x02') {
        added.kind = Supbook::Self;
    } else {
        added.fileName = path;
    }
    for (unsigned i = 0; i < ctab && !in.atEnd(); ++i)
        added.sheets.push_back(detail::readChars(in, in.u16(), 8, codepage));
}

// BIFF8: one record of (book, first sheet, last sheet) entries.
void LinkTable::parseExternSheet(Cursor &in) const
{
    const size_t count = std::min<size_t>(in.u16(), in.remaining() / 6);
    for (size_t i = 0; i < count; ++i) {
        Xti xti;
        xti.supbook = in.u16();
        xti.first = in.i16();
        xti.last = in.i16();
        m_xti.push_back(xti);
    }
}

// BIFF5: one record per sheet, a type byte, then the text. EXTERNNAMEs that follow belong to
// it, so each also gets a book entry.
void LinkTable::parseExternSheetBiff5(Cursor &in) const
{
    m_externSheets5.emplace_back();
    m_supbooks.emplace_back();
    const uint8_t cch = in.u8();
    const uint8_t type = in.u8();
    const size_t n = std::min<size_t>(cch, in.remaining());
    std::string text = codepageToUtf8(in.bytes(n), codepage);
    Supbook &book = m_supbooks.back();
    if (type == 0x04) {
        book.kind = Supbook::Self;
    } else if (type == 0x02 || type == 0x03) {
        book.kind = Supbook::Self;
        m_externSheets5.back() = detail::quoteSheetName(text) + "!";
    } else if (type == 0x01) {
        book.kind = Supbook::External;
        book.fileName = detail::decodePath(text);
        m_externSheets5.back() = detail::quoteSheetName(book.fileName) + "!";
    }
}

void LinkTable::parseName(Cursor &in) const
{
    m_names.emplace_back();
    const uint16_t grbit = in.u16();
    in.skip(1);
    const uint8_t cch = in.u8();
    in.skip(4);
    const uint16_t itab = in.u16(); // 1-based tab of a sheet-scoped name, 0 for the workbook
    in.skip(4);
    std::string name = detail::readChars(in, cch, biff, codepage);
    if ((grbit & 0x0020) && !name.empty()) {
        const auto code = static_cast<unsigned char>(name[0]);
        if (code < std::size(builtinNames))
            name = builtinNames[code];
    }
    m_names.back() = {std::move(name), int(itab) - 1};
}

std::string LinkTable::sheetPrefix(int ixti) const
{
    parsePending();
    if (ixti < 0 || size_t(ixti) >= m_xti.size())
        return "#REF!";
    const Xti &xti = m_xti[size_t(ixti)];
    if (size_t(xti.supbook) >= m_supbooks.size())
        return "#REF!";
    const Supbook &book = m_supbooks[size_t(xti.supbook)];
    const std::vector<std::string> &sheets = book.kind == Supbook::Self ? sheetNames : book.sheets;
    if (book.kind != Supbook::Self && book.kind != Supbook::External)
        return "#REF!";
    if (xti.first < 0 || xti.last < xti.first || size_t(xti.last) >= sheets.size()) {
        // -2 (0xFFFE) names the whole external book (defined names); -1 a deleted sheet.
        if (book.kind == Supbook::External && xti.first == -2)
            return detail::quoteSheetName(book.fileName) + "!";
        return "#REF!";
    }
    std::string range = sheets[size_t(xti.first)];
    if (xti.last != xti.first)
        range += ":" + sheets[size_t(xti.last)];
    return detail::quoteSheetName(range, book.kind == Supbook::External ? bookPrefix(book.fileName) : "")
           + "!";
}

std::string LinkTable::sheetPrefixBiff5(int ixals, int itabFirst, int itabLast) const
{
    parsePending();
    if (ixals > 0) {
        if (size_t(ixals) > m_externSheets5.size() || m_externSheets5[size_t(ixals) - 1].empty())
            return "#REF!";
        return m_externSheets5[size_t(ixals) - 1];
    }
    if (itabFirst < 0 || itabLast < itabFirst || size_t(itabLast) >= sheetNames.size())
        return "#REF!";
    std::string range = sheetNames[size_t(itabFirst)];
    if (itabLast != itabFirst)
        range += ":" + sheetNames[size_t(itabLast)];
    return detail::quoteSheetName(range) + "!";
}

std::string LinkTable::definedName(int index, int sheet) const
{
    parsePending();
    if (index < 1 || size_t(index) > m_names.size() || m_names[size_t(index) - 1].text.empty())
        return "#NAME?";
    const Name &name = m_names[size_t(index) - 1];
    if (name.sheet < 0 || name.sheet == sheet || size_t(name.sheet) >= sheetNames.size())
        return name.text;
    return detail::quoteSheetName(sheetNames[size_t(name.sheet)]) + "!" + name.text;
}

std::string LinkTable::externName(int ixti, int index, int sheet) const
{
    parsePending();
    // BIFF8 goes through the EXTERNSHEET entry to its book; BIFF5 passes the 0-based
    // EXTERNSHEET record, which has its own book entry.
    size_t bookIndex = size_t(-1);
    if (biff >= 8) {
        if (ixti >= 0 && size_t(ixti) < m_xti.size())
            bookIndex = size_t(m_xti[size_t(ixti)].supbook);
    } else if (ixti >= 0) {
        bookIndex = size_t(ixti);
    }
    if (bookIndex >= m_supbooks.size())
        return "#NAME?";
    const Supbook &book = m_supbooks[bookIndex];
    if (index >= 1 && size_t(index) <= book.names.size() && !book.names[size_t(index) - 1].empty()) {
        const std::string &name = book.names[size_t(index) - 1];
        if (book.kind == Supbook::External)
            return detail::quoteSheetName(book.fileName) + "!" + name;
        return name;
    }
    if (book.kind == Supbook::Self)
        return definedName(index, sheet);
    return "#NAME?";
}

} // namespace xls
