// Formula text from a cell's parsed expression: the RPN tokens (rgce) are replayed on a stack
// of text pieces, each remembering how tightly it binds so no needed parenthesis is lost.
// Pieces are nodes of a tree written out once at the end: wrapping a piece never copies it,
// so deep nesting costs time in proportion to the tokens, not to their square.
#include "formula.h"

#include "cursor.h"
#include "error_values.h"
#include "formula_detail.h"
#include "numfmt.h"
#include "text.h"
#include "workbook.h"

#include <cstdlib>
#include <utility>

namespace xls {

namespace detail {

std::string columnLetters(uint32_t col)
{
    std::string name;
    for (uint32_t n = col + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

std::string quoted(std::string_view text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote)
            out += quote;
        out += c;
    }
    return out + quote;
}

} // namespace detail

namespace {

using detail::columnLetters;

// Binding strength, loosest first. Excel's order: reference operators, negation, percent,
// power, multiplication, addition, concatenation, comparison.
enum Prec : int {
    Compare = 1,
    Concat,
    Additive,
    Multiplicative,
    Power,
    Percent,
    Unary,
    Union,
    Intersect,
    Range,
    Atom,
};

// Far beyond the 8192 characters Excel allows in a formula: a longer text comes from a
// crafted expression (typed-space counts, long names repeated) and is refused.
constexpr size_t kMaxText = 65536;

struct Piece {
    uint32_t node = 0;
    int prec = Atom;
};

// Part of a node: its text, then (when child is set) a whole other node.
struct Part {
    std::string text;
    int64_t child = -1;
};

std::string errorText(uint8_t code)
{
    const std::string_view text = errorValueText(code);
    if (text.empty())
        throw Error("formula holds an unknown error code");
    return std::string(text);
}

// One corner of a reference after the relative offsets of shared formulas are applied.
struct Corner {
    uint32_t row = 0, col = 0;
    bool rowRelative = false, colRelative = false;
};

// Here and in Decompiler::run the text is appended piece by piece: g++ 12 takes a literal put
// before a temporary string for an overlapping copy and warns.
std::string cellText(const Corner &c)
{
    std::string text = c.colRelative ? "" : "$";
    text += columnLetters(c.col);
    if (!c.rowRelative)
        text += '$';
    text += std::to_string(c.row + 1);
    return text;
}

class Decompiler {
public:
    Decompiler(std::span<const uint8_t> rgce, std::span<const uint8_t> rgcb, const FormulaContext &context)
        : m_tokens(rgce), m_extra(rgcb), m_context(context), m_biff8(context.biff >= 8)
    {}

    std::string run()
    {
        while (!m_tokens.atEnd())
            token();
        if (m_stack.size() != 1)
            throw Error(m_stack.empty() ? "formula has no expression" : "formula leaves operands unused");
        std::string text = "=";
        text += render(m_stack.back());
        return text;
    }

private:
    // One token. Ids 0x01..0x1F are control tokens, operators and constants; from 0x20 on the
    // operand tokens, whose bits 5-6 give a class (reference, value, array) the text ignores.
    void token()
    {
        const uint8_t id = m_tokens.u8();
        if (id >= 0x80)
            throw Error("formula holds an unknown token");
        const uint8_t base = id < 0x20 ? id : uint8_t((id & 0x1F) | 0x20);
        if (base < 0x17)
            operatorToken(base);
        else if (base < 0x20)
            constant(base);
        else if (base == 0x21 || base == 0x22)
            function(base);
        else
            operand(base);
    }

    // tExp and tTbl (resolved by the sheet before decompiling), the operators, tParen, tMissArg.
    void operatorToken(uint8_t base)
    {
        static const char *const binary[] = {"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>"};
        static const int binaryPrec[] = {Additive, Additive, Multiplicative, Multiplicative,
                                         Power,    Concat,   Compare,        Compare,
                                         Compare,  Compare,  Compare,        Compare};
        switch (base) {
        case 0x01:
        case 0x02: throw Error("formula refers to a shared or table formula");
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x0E: binaryOp(binary[base - 0x03], binaryPrec[base - 0x03]); return;
        case 0x0F: binaryOp(" ", Intersect); return;
        case 0x10: binaryOp(",", Union); return;
        case 0x11: binaryOp(":", Range); return;
        case 0x12:
        case 0x13: {
            const Piece operand = pop();
            std::vector<Part> parts{{lead() + (base == 0x12 ? "+" : "-")}};
            wrap(parts, operand, Unary);
            push(std::move(parts), Unary);
            return;
        }
        case 0x14: {
            const Piece operand = pop();
            std::vector<Part> parts;
            wrap(parts, operand, Percent);
            parts.push_back({lead() + "%"});
            push(std::move(parts), Percent);
            return;
        }
        case 0x15: {
            const Piece inner = pop();
            const std::string before = std::exchange(m_lead, "");
            push(std::vector<Part>{{before + "(", inner.node}, {std::exchange(m_close, "") + ")"}}, Atom);
            return;
        }
        case 0x16: push(lead(), Atom); return;
        default: throw Error("formula holds an unknown token");
        }
    }

    // tStr, tAttr, tErr, tBool, tInt, tNum.
    void constant(uint8_t base)
    {
        switch (base) {
        case 0x17: {
            const uint8_t cch = m_tokens.u8();
            push(lead() + detail::quoted(detail::readChars(m_tokens, cch, m_context.biff, codepage()), '"'),
                 Atom);
            return;
        }
        case 0x19: attribute(); return;
        case 0x1C: push(lead() + errorText(m_tokens.u8()), Atom); return;
        case 0x1D: push(lead() + (m_tokens.u8() ? "TRUE" : "FALSE"), Atom); return;
        case 0x1E: push(lead() + std::to_string(m_tokens.u16()), Atom); return;
        case 0x1F: push(lead() + formatGeneral(m_tokens.f64()), Atom); return;
        default: throw Error("formula holds an unknown token");
        }
    }

    // tFunc (a fixed argument count) and tFuncVar (the count in the token).
    void function(uint8_t base)
    {
        if (base == 0x21) {
            const uint16_t iftab = m_tokens.u16();
            const detail::FunctionInfo *f = detail::builtinFunction(iftab);
            if (f == nullptr || f->argc < 0)
                throw Error("formula calls an unknown function");
            call(f->name, size_t(f->argc));
            return;
        }
        const uint8_t argc = m_tokens.u8() & 0x7F;
        const uint16_t iftab = m_tokens.u16();
        if (iftab & 0x8000)
            throw Error("formula calls a macro command");
        if (iftab == 0xFF) {
            userCall(argc);
            return;
        }
        const detail::FunctionInfo *f = detail::builtinFunction(iftab);
        if (f == nullptr)
            throw Error("formula calls an unknown function");
        call(f->name, argc);
    }

    // tArray, names, references and areas (plain, relative, 3-D, deleted), the tMem tokens.
    void operand(uint8_t base)
    {
        switch (base) {
        case 0x20:
            m_tokens.skip(7);
            push(lead() + arrayConstant(), Atom);
            return;
        case 0x23: {
            const uint16_t index = m_tokens.u16();
            m_tokens.skip(m_biff8 ? 2 : 12);
            push(lead() + links().definedName(index, m_context.sheet), Atom);
            return;
        }
        case 0x24:
        case 0x2C: push(lead() + cellText(corner(base == 0x2C)), Atom); return;
        case 0x25:
        case 0x2D: push(lead() + area(base == 0x2D), Atom); return;
        case 0x26:
        case 0x27:
        case 0x28:
            // Cached results of the sub-expression that follows; only tMemArea keeps data in rgcb.
            m_tokens.skip(4);
            m_tokens.u16();
            if (base == 0x26)
                skipMemAreaData();
            return;
        case 0x29:
        case 0x2E:
        case 0x2F: m_tokens.u16(); return;
        case 0x2A:
            m_tokens.skip(m_biff8 ? 4 : 3);
            push(lead() + "#REF!", Atom);
            return;
        case 0x2B:
            m_tokens.skip(m_biff8 ? 8 : 6);
            push(lead() + "#REF!", Atom);
            return;
        case 0x39: push(lead() + externName(), Atom); return;
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x3D: reference3d(base); return;
        default: throw Error("formula holds an unknown token");
        }
    }

    // tNameX: an add-in function's or external book's name.
    std::string externName()
    {
        if (m_biff8) {
            const uint16_t ixti = m_tokens.u16();
            const uint16_t index = m_tokens.u16();
            m_tokens.skip(2);
            return links().externName(ixti, index, m_context.sheet);
        }
        const int16_t ixals = m_tokens.i16();
        m_tokens.skip(8);
        const uint16_t index = m_tokens.u16();
        m_tokens.skip(12);
        return links().externName(std::abs(int(ixals)) - 1, index, m_context.sheet);
    }

    void binaryOp(const char *op, int prec)
    {
        const Piece right = pop();
        const Piece left = pop();
        std::vector<Part> parts;
        wrap(parts, left, prec);
        // Left-associative: an equal binding on the right needs its parentheses back.
        if (right.prec <= prec && right.prec != Atom)
            parts.push_back({lead() + op + "(", right.node}), parts.push_back({")"});
        else
            parts.push_back({lead() + op, right.node});
        push(std::move(parts), prec);
    }

    // Parentheses for an operand that binds more loosely than its operator; Excel always
    // writes tParen there, other writers may not.
    static void wrap(std::vector<Part> &parts, const Piece &p, int prec)
    {
        if (p.prec < prec)
            parts.push_back({"(", p.node}), parts.push_back({")"});
        else
            parts.push_back({{}, p.node});
    }

    void call(const std::string &name, size_t argc, std::string before = {})
    {
        if (argc > m_stack.size())
            throw Error("formula function has too few operands");
        std::vector<Part> parts;
        parts.reserve(argc + 1);
        before += std::exchange(m_lead, "");
        const size_t first = m_stack.size() - argc;
        for (size_t i = first; i < m_stack.size(); ++i) {
            std::string text = i == first ? before + name + "(" : ",";
            if (m_stack[i].prec == Union)
                parts.push_back({text + "(", m_stack[i].node}), parts.push_back({")"});
            else
                parts.push_back({std::move(text), m_stack[i].node});
        }
        if (argc == 0)
            parts.push_back({before + name + "("});
        parts.push_back({std::exchange(m_close, "") + ")"});
        m_stack.resize(first);
        push(std::move(parts), Atom);
    }

    // An add-in or newer function: its name is the first operand.
    void userCall(size_t argc)
    {
        if (argc == 0 || argc > m_stack.size())
            throw Error("formula function has too few operands");
        std::string name = render(m_stack[m_stack.size() - argc]);
        const size_t start = name.find_first_not_of(" \r\n");
        const std::string spaces = name.substr(0, start == std::string::npos ? name.size() : start);
        name.erase(0, spaces.size());
        if (name.rfind("_xlfn.", 0) == 0)
            name.erase(0, 6);
        m_stack.erase(m_stack.end() - std::ptrdiff_t(argc));
        call(name, argc - 1, spaces);
    }

    void attribute()
    {
        const uint8_t flags = m_tokens.u8();
        const uint16_t data = m_tokens.u16();
        if (flags & 0x04)
            m_tokens.skip((size_t(data) + 1) * 2); // CHOOSE's jump table
        if (flags & 0x10)
            call("SUM", 1);
        if (flags & 0x40) {
            const uint8_t kind = data & 0xFF;
            const size_t count = data >> 8;
            switch (kind) {
            case 0x00:
            case 0x02:
            case 0x06: m_lead += std::string(count, ' '); break;
            case 0x01:
            case 0x03: m_lead += repeat("\r\n", count); break;
            case 0x04: m_close += std::string(count, ' '); break;
            case 0x05: m_close += repeat("\r\n", count); break;
            default: break;
            }
            if (m_lead.size() + m_close.size() > kMaxText)
                throw Error("formula text is too long");
        }
    }

    static std::string repeat(const char *s, size_t n)
    {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += s;
        return out;
    }

    // Spaces typed before the token now being rendered; "before the closing parenthesis"
    // attributes reaching a token without one are shown in front of it instead.
    std::string lead() { return std::exchange(m_lead, "") + std::exchange(m_close, ""); }

    Corner corner(bool relativeToCell)
    {
        uint32_t row = 0, col = 0;
        bool rowRel = false, colRel = false;
        if (m_biff8) {
            row = m_tokens.u16();
            const uint16_t c = m_tokens.u16();
            rowRel = c & 0x8000;
            colRel = c & 0x4000;
            col = c & 0x3FFF;
        } else {
            const uint16_t r = m_tokens.u16();
            rowRel = r & 0x8000;
            colRel = r & 0x4000;
            row = r & 0x3FFF;
            col = m_tokens.u8();
        }
        return resolve(row, col, rowRel, colRel, relativeToCell);
    }

    Corner resolve(uint32_t row, uint32_t col, bool rowRel, bool colRel, bool relativeToCell) const
    {
        Corner c{row, col, rowRel, colRel};
        if (relativeToCell) {
            const uint32_t rows = m_biff8 ? 0x10000 : 0x4000;
            if (rowRel) {
                // The offset is signed: 16 bits in BIFF8, 14 bits in BIFF5.
                const int32_t offset = m_biff8 ? int16_t(row) : (int32_t(row << 18) >> 18);
                c.row = uint32_t(int64_t(m_context.row) + offset) % rows;
            }
            if (colRel)
                c.col = uint32_t(int64_t(m_context.col) + int8_t(col & 0xFF)) % 0x100;
        }
        return c;
    }

    std::string area(bool relativeToCell)
    {
        uint32_t rowFirst = 0, rowLast = 0, colFirst = 0, colLast = 0;
        bool rowFirstRel = false, rowLastRel = false, colFirstRel = false, colLastRel = false;
        if (m_biff8) {
            rowFirst = m_tokens.u16();
            rowLast = m_tokens.u16();
            const uint16_t first = m_tokens.u16(), last = m_tokens.u16();
            rowFirstRel = first & 0x8000, colFirstRel = first & 0x4000, colFirst = first & 0x3FFF;
            rowLastRel = last & 0x8000, colLastRel = last & 0x4000, colLast = last & 0x3FFF;
        } else {
            const uint16_t first = m_tokens.u16(), last = m_tokens.u16();
            rowFirstRel = first & 0x8000, colFirstRel = first & 0x4000, rowFirst = first & 0x3FFF;
            rowLastRel = last & 0x8000, colLastRel = last & 0x4000, rowLast = last & 0x3FFF;
            colFirst = m_tokens.u8();
            colLast = m_tokens.u8();
        }
        return areaText(resolve(rowFirst, colFirst, rowFirstRel, colFirstRel, relativeToCell),
                        resolve(rowLast, colLast, rowLastRel, colLastRel, relativeToCell));
    }

    std::string areaText(const Corner &first, const Corner &last) const
    {
        const uint32_t lastRow = m_biff8 ? 0xFFFF : 0x3FFF;
        if (first.row == 0 && last.row == lastRow)
            return (first.colRelative ? "" : "$") + columnLetters(first.col) + ":"
                   + (last.colRelative ? "" : "$") + columnLetters(last.col);
        if (first.col == 0 && last.col == 0xFF)
            return (first.rowRelative ? "" : "$") + std::to_string(first.row + 1) + ":"
                   + (last.rowRelative ? "" : "$") + std::to_string(last.row + 1);
        return cellText(first) + ":" + cellText(last);
    }

    void reference3d(uint8_t base)
    {
        std::string prefix;
        if (m_biff8) {
            prefix = links().sheetPrefix(m_tokens.u16());
        } else {
            const int16_t ixals = m_tokens.i16();
            m_tokens.skip(8);
            const int16_t first = m_tokens.i16();
            const int16_t last = m_tokens.i16();
            prefix = links().sheetPrefixBiff5(ixals, first, last);
        }
        std::string target;
        switch (base) {
        case 0x3A: target = cellText(corner(false)); break;
        case 0x3B: target = area(false); break;
        case 0x3C:
            m_tokens.skip(m_biff8 ? 4 : 3);
            target = "#REF!";
            break;
        default:
            m_tokens.skip(m_biff8 ? 8 : 6);
            target = "#REF!";
            break;
        }
        // A deleted sheet shows as "#REF!A1"; a reference to it that is itself broken as one "#REF!".
        if (prefix == "#REF!" && target == "#REF!")
            prefix.clear();
        push(lead() + prefix + target, Atom);
    }

    // "{1,2;3,4}" from the next array in rgcb: columns u8, rows u16 (BIFF8 stores both minus
    // one; BIFF5 stores them as they are, 0 columns meaning 256), then the values by rows.
    std::string arrayConstant()
    {
        size_t cols = m_extra.u8();
        size_t rows = m_extra.u16();
        if (m_biff8) {
            ++cols;
            ++rows;
        } else if (cols == 0) {
            cols = 256;
        }
        if (rows == 0)
            throw Error("formula array constant has no rows");
        // Every value takes at least 2 bytes (an empty BIFF5 string); refuse sizes the data
        // cannot hold before looping.
        if (cols * rows > m_extra.remaining() / 2)
            throw Error("formula array constant is larger than its data");
        std::string out = "{";
        for (size_t r = 0; r < rows; ++r) {
            for (size_t c = 0; c < cols; ++c) {
                if (c > 0)
                    out += ',';
                out += arrayValue();
            }
            if (r + 1 < rows)
                out += ';';
        }
        return out + "}";
    }

    std::string arrayValue()
    {
        const uint8_t type = m_extra.u8();
        switch (type) {
        case 0x00: m_extra.skip(8); return "";
        case 0x01: return formatGeneral(m_extra.f64());
        case 0x02: {
            const size_t cch = m_biff8 ? m_extra.u16() : m_extra.u8();
            return detail::quoted(detail::readChars(m_extra, cch, m_context.biff, codepage()), '"');
        }
        case 0x04: {
            const uint8_t value = m_extra.u8();
            m_extra.skip(7);
            return value ? "TRUE" : "FALSE";
        }
        case 0x10: {
            const uint8_t code = m_extra.u8();
            m_extra.skip(7);
            return errorText(code);
        }
        default: throw Error("formula array constant holds an unknown value");
        }
    }

    void skipMemAreaData()
    {
        const uint16_t count = m_extra.u16();
        m_extra.skip(size_t(count) * (m_biff8 ? 8 : 6));
    }

    const LinkTable &links() const
    {
        static const LinkTable none;
        return m_context.links ? *m_context.links : none;
    }

    int codepage() const { return m_context.links ? m_context.links->codepage : 1252; }

    Piece pop()
    {
        if (m_stack.empty())
            throw Error("formula operator has too few operands");
        const Piece p = m_stack.back();
        m_stack.pop_back();
        return p;
    }

    void push(std::string text, int prec) { push(std::vector<Part>{Part{std::move(text)}}, prec); }

    void push(std::vector<Part> parts, int prec)
    {
        size_t size = 0;
        for (const Part &part : parts)
            size += part.text.size() + (part.child >= 0 ? m_sizes[size_t(part.child)] : 0);
        if (size > kMaxText)
            throw Error("formula text is too long");
        m_nodes.push_back(std::move(parts));
        m_sizes.push_back(size);
        m_stack.push_back({uint32_t(m_nodes.size() - 1), prec});
    }

    // The piece's text, depth first without recursion (nesting may be as deep as the tokens).
    std::string render(const Piece &piece) const
    {
        std::string out;
        out.reserve(m_sizes[piece.node]);
        std::vector<std::pair<uint32_t, size_t>> path{{piece.node, 0}};
        while (!path.empty()) {
            auto &[node, next] = path.back();
            const std::vector<Part> &parts = m_nodes[node];
            if (next == parts.size()) {
                path.pop_back();
                continue;
            }
            const Part &part = parts[next++];
            out += part.text;
            if (part.child >= 0)
                path.emplace_back(uint32_t(part.child), 0);
        }
        return out;
    }

    Cursor m_tokens;
    Cursor m_extra;
    const FormulaContext &m_context;
    bool m_biff8;
    std::vector<Piece> m_stack;
    std::vector<std::vector<Part>> m_nodes;
    std::vector<size_t> m_sizes; // text size of each node, its children included
    std::string m_lead, m_close;
};

} // namespace

std::string decompileFormula(std::span<const uint8_t> rgce, std::span<const uint8_t> rgcb,
                             const FormulaContext &context)
{
    return Decompiler(rgce, rgcb, context).run();
}

} // namespace xls
