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
        : in_(rgce), extra_(rgcb), context_(context), biff8_(context.biff >= 8)
    {
    }

    std::string run()
    {
        while (!in_.atEnd())
            token();
        if (stack_.size() != 1)
            throw Error(stack_.empty() ? "formula has no expression" : "formula leaves operands unused");
        std::string text = "=";
        text += render(stack_.back());
        return text;
    }

private:
    void token()
    {
        const uint8_t id = in_.u8();
        if (id >= 0x80)
            throw Error("formula holds an unknown token");
        const uint8_t base = id < 0x20 ? id : uint8_t((id & 0x1F) | 0x20);
        static const char *const binary[] = {"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>"};
        static const int binaryPrec[] = {Additive, Additive, Multiplicative, Multiplicative, Power, Concat,
                                         Compare,  Compare,  Compare,        Compare,        Compare, Compare};
        switch (base) {
        case 0x01:
        case 0x02: throw Error("formula refers to a shared or table formula");
        case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08:
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E:
            binaryOp(binary[base - 0x03], binaryPrec[base - 0x03]);
            return;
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
            const std::string before = std::exchange(lead_, "");
            push(std::vector<Part>{{before + "(", inner.node}, {std::exchange(close_, "") + ")"}}, Atom);
            return;
        }
        case 0x16: push(lead(), Atom); return;
        case 0x17: {
            const uint8_t cch = in_.u8();
            push(lead() + detail::quoted(detail::readChars(in_, cch, context_.biff, codepage()), '"'), Atom);
            return;
        }
        case 0x19: attribute(); return;
        case 0x1C: push(lead() + errorText(in_.u8()), Atom); return;
        case 0x1D: push(lead() + (in_.u8() ? "TRUE" : "FALSE"), Atom); return;
        case 0x1E: push(lead() + std::to_string(in_.u16()), Atom); return;
        case 0x1F: push(lead() + formatGeneral(in_.f64()), Atom); return;
        case 0x20:
            in_.skip(7);
            push(lead() + arrayConstant(), Atom);
            return;
        case 0x21: {
            const uint16_t iftab = in_.u16();
            const detail::FunctionInfo *f = detail::builtinFunction(iftab);
            if (f == nullptr || f->argc < 0)
                throw Error("formula calls an unknown function");
            call(f->name, size_t(f->argc));
            return;
        }
        case 0x22: {
            const uint8_t argc = in_.u8() & 0x7F;
            const uint16_t iftab = in_.u16();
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
            return;
        }
        case 0x23: {
            const uint16_t index = in_.u16();
            in_.skip(biff8_ ? 2 : 12);
            push(lead() + links().definedName(index, context_.sheet), Atom);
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
            in_.skip(4);
            in_.u16();
            if (base == 0x26)
                skipMemAreaData();
            return;
        case 0x29:
        case 0x2E:
        case 0x2F: in_.u16(); return;
        case 0x2A:
            in_.skip(biff8_ ? 4 : 3);
            push(lead() + "#REF!", Atom);
            return;
        case 0x2B:
            in_.skip(biff8_ ? 8 : 6);
            push(lead() + "#REF!", Atom);
            return;
        case 0x39: {
            std::string name;
            if (biff8_) {
                const uint16_t ixti = in_.u16();
                const uint16_t index = in_.u16();
                in_.skip(2);
                name = links().externName(ixti, index, context_.sheet);
            } else {
                const int16_t ixals = in_.i16();
                in_.skip(8);
                const uint16_t index = in_.u16();
                in_.skip(12);
                name = links().externName(std::abs(int(ixals)) - 1, index, context_.sheet);
            }
            push(lead() + name, Atom);
            return;
        }
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x3D: reference3d(base); return;
        default: throw Error("formula holds an unknown token");
        }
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
        if (argc > stack_.size())
            throw Error("formula function has too few operands");
        std::vector<Part> parts;
        parts.reserve(argc + 1);
        before += std::exchange(lead_, "");
        const size_t first = stack_.size() - argc;
        for (size_t i = first; i < stack_.size(); ++i) {
            std::string text = i == first ? before + name + "(" : ",";
            if (stack_[i].prec == Union)
                parts.push_back({text + "(", stack_[i].node}), parts.push_back({")"});
            else
                parts.push_back({std::move(text), stack_[i].node});
        }
        if (argc == 0)
            parts.push_back({before + name + "("});
        parts.push_back({std::exchange(close_, "") + ")"});
        stack_.resize(first);
        push(std::move(parts), Atom);
    }

    // An add-in or newer function: its name is the first operand.
    void userCall(size_t argc)
    {
        if (argc == 0 || argc > stack_.size())
            throw Error("formula function has too few operands");
        std::string name = render(stack_[stack_.size() - argc]);
        const size_t start = name.find_first_not_of(" \r\n");
        const std::string spaces = name.substr(0, start == std::string::npos ? name.size() : start);
        name.erase(0, spaces.size());
        if (name.rfind("_xlfn.", 0) == 0)
            name.erase(0, 6);
        stack_.erase(stack_.end() - std::ptrdiff_t(argc));
        call(name, argc - 1, spaces);
    }

    void attribute()
    {
        const uint8_t flags = in_.u8();
        const uint16_t data = in_.u16();
        if (flags & 0x04)
            in_.skip((size_t(data) + 1) * 2); // CHOOSE's jump table
        if (flags & 0x10)
            call("SUM", 1);
        if (flags & 0x40) {
            const uint8_t kind = data & 0xFF;
            const size_t count = data >> 8;
            switch (kind) {
            case 0x00:
            case 0x02:
            case 0x06: lead_ += std::string(count, ' '); break;
            case 0x01:
            case 0x03: lead_ += repeat("\r\n", count); break;
            case 0x04: close_ += std::string(count, ' '); break;
            case 0x05: close_ += repeat("\r\n", count); break;
            default: break;
            }
            if (lead_.size() + close_.size() > kMaxText)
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
    std::string lead() { return std::exchange(lead_, "") + std::exchange(close_, ""); }

    Corner corner(bool relativeToCell)
    {
        uint32_t row = 0, col = 0;
        bool rowRel = false, colRel = false;
        if (biff8_) {
            row = in_.u16();
            const uint16_t c = in_.u16();
            rowRel = c & 0x8000;
            colRel = c & 0x4000;
            col = c & 0x3FFF;
        } else {
            const uint16_t r = in_.u16();
            rowRel = r & 0x8000;
            colRel = r & 0x4000;
            row = r & 0x3FFF;
            col = in_.u8();
        }
        return resolve(row, col, rowRel, colRel, relativeToCell);
    }

    Corner resolve(uint32_t row, uint32_t col, bool rowRel, bool colRel, bool relativeToCell) const
    {
        Corner c{row, col, rowRel, colRel};
        if (relativeToCell) {
            const uint32_t rows = biff8_ ? 0x10000 : 0x4000;
            if (rowRel) {
                // The offset is signed: 16 bits in BIFF8, 14 bits in BIFF5.
                const int32_t offset = biff8_ ? int16_t(row) : (int32_t(row << 18) >> 18);
                c.row = uint32_t(int64_t(context_.row) + offset) % rows;
            }
            if (colRel)
                c.col = uint32_t(int64_t(context_.col) + int8_t(col & 0xFF)) % 0x100;
        }
        return c;
    }

    std::string area(bool relativeToCell)
    {
        uint32_t r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        bool r1Rel = false, r2Rel = false, c1Rel = false, c2Rel = false;
        if (biff8_) {
            r1 = in_.u16();
            r2 = in_.u16();
            const uint16_t a = in_.u16(), b = in_.u16();
            r1Rel = a & 0x8000, c1Rel = a & 0x4000, c1 = a & 0x3FFF;
            r2Rel = b & 0x8000, c2Rel = b & 0x4000, c2 = b & 0x3FFF;
        } else {
            const uint16_t a = in_.u16(), b = in_.u16();
            r1Rel = a & 0x8000, c1Rel = a & 0x4000, r1 = a & 0x3FFF;
            r2Rel = b & 0x8000, c2Rel = b & 0x4000, r2 = b & 0x3FFF;
            c1 = in_.u8();
            c2 = in_.u8();
        }
        return areaText(resolve(r1, c1, r1Rel, c1Rel, relativeToCell), resolve(r2, c2, r2Rel, c2Rel, relativeToCell));
    }

    std::string areaText(const Corner &a, const Corner &b) const
    {
        const uint32_t lastRow = biff8_ ? 0xFFFF : 0x3FFF;
        if (a.row == 0 && b.row == lastRow)
            return (a.colRelative ? "" : "$") + columnLetters(a.col) + ":" + (b.colRelative ? "" : "$") + columnLetters(b.col);
        if (a.col == 0 && b.col == 0xFF)
            return (a.rowRelative ? "" : "$") + std::to_string(a.row + 1) + ":" + (b.rowRelative ? "" : "$")
                   + std::to_string(b.row + 1);
        return cellText(a) + ":" + cellText(b);
    }

    void reference3d(uint8_t base)
    {
        std::string prefix;
        if (biff8_) {
            prefix = links().sheetPrefix(in_.u16());
        } else {
            const int16_t ixals = in_.i16();
            in_.skip(8);
            const int16_t first = in_.i16();
            const int16_t last = in_.i16();
            prefix = links().sheetPrefixBiff5(ixals, first, last);
        }
        std::string target;
        switch (base) {
        case 0x3A: target = cellText(corner(false)); break;
        case 0x3B: target = area(false); break;
        case 0x3C:
            in_.skip(biff8_ ? 4 : 3);
            target = "#REF!";
            break;
        default:
            in_.skip(biff8_ ? 8 : 6);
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
        size_t cols = extra_.u8();
        size_t rows = extra_.u16();
        if (biff8_) {
            ++cols;
            ++rows;
        } else if (cols == 0) {
            cols = 256;
        }
        if (rows == 0)
            throw Error("formula array constant has no rows");
        // Every value takes at least 2 bytes (an empty BIFF5 string); refuse sizes the data
        // cannot hold before looping.
        if (cols * rows > extra_.remaining() / 2)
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
        const uint8_t type = extra_.u8();
        switch (type) {
        case 0x00: extra_.skip(8); return "";
        case 0x01: return formatGeneral(extra_.f64());
        case 0x02: {
            const size_t cch = biff8_ ? extra_.u16() : extra_.u8();
            return detail::quoted(detail::readChars(extra_, cch, context_.biff, codepage()), '"');
        }
        case 0x04: {
            const uint8_t b = extra_.u8();
            extra_.skip(7);
            return b ? "TRUE" : "FALSE";
        }
        case 0x10: {
            const uint8_t e = extra_.u8();
            extra_.skip(7);
            return errorText(e);
        }
        default: throw Error("formula array constant holds an unknown value");
        }
    }

    void skipMemAreaData()
    {
        const uint16_t count = extra_.u16();
        extra_.skip(size_t(count) * (biff8_ ? 8 : 6));
    }

    const LinkTable &links() const
    {
        static const LinkTable none;
        return context_.links ? *context_.links : none;
    }

    int codepage() const { return context_.links ? context_.links->codepage : 1252; }

    Piece pop()
    {
        if (stack_.empty())
            throw Error("formula operator has too few operands");
        const Piece p = stack_.back();
        stack_.pop_back();
        return p;
    }

    void push(std::string text, int prec) { push(std::vector<Part>{Part{std::move(text)}}, prec); }

    void push(std::vector<Part> parts, int prec)
    {
        size_t size = 0;
        for (const Part &part : parts)
            size += part.text.size() + (part.child >= 0 ? sizes_[size_t(part.child)] : 0);
        if (size > kMaxText)
            throw Error("formula text is too long");
        nodes_.push_back(std::move(parts));
        sizes_.push_back(size);
        stack_.push_back({uint32_t(nodes_.size() - 1), prec});
    }

    // The piece's text, depth first without recursion (nesting may be as deep as the tokens).
    std::string render(const Piece &piece) const
    {
        std::string out;
        out.reserve(sizes_[piece.node]);
        std::vector<std::pair<uint32_t, size_t>> path{{piece.node, 0}};
        while (!path.empty()) {
            auto &[node, next] = path.back();
            const std::vector<Part> &parts = nodes_[node];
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

    Cursor in_;
    Cursor extra_;
    const FormulaContext &context_;
    bool biff8_;
    std::vector<Piece> stack_;
    std::vector<std::vector<Part>> nodes_;
    std::vector<size_t> sizes_; // text size of each node, its children included
    std::string lead_, close_;
};

} // namespace

std::string decompileFormula(std::span<const uint8_t> rgce, std::span<const uint8_t> rgcb, const FormulaContext &context)
{
    return Decompiler(rgce, rgcb, context).run();
}

} // namespace xls
