// Format codes parsed into sections of tokens: literals, placeholders, date and time parts,
// conditions; and the en-US codes of the built-in format ids.
#include "numfmt.h"
#include "numfmt_detail.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace xls {

namespace numfmt {

namespace {

// clang-format off
constexpr std::array<std::string_view, 50> kBuiltinCodes = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "$#,##0_);($#,##0)",
    "$#,##0_);[Red]($#,##0)",
    "$#,##0.00_);($#,##0.00)",
    "$#,##0.00_);[Red]($#,##0.00)",
    "0%",
    "0.00%",
    "0.00E+00",
    "# ?/?",
    "# ?\?/?\?",
    "m/d/yy",
    "d-mmm-yy",
    "d-mmm",
    "mmm-yy",
    "h:mm AM/PM",
    "h:mm:ss AM/PM",
    "h:mm",
    "h:mm:ss",
    "m/d/yy h:mm",
    // 23 to 36 have no code of their own
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "#,##0_);(#,##0)",
    "#,##0_);[Red](#,##0)",
    "#,##0.00_);(#,##0.00)",
    "#,##0.00_);[Red](#,##0.00)",
    R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))",
    R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))",
    R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))",
    R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))",
    "mm:ss",
    "[h]:mm:ss",
    "mm:ss.0",
    "##0.0E+0",
    "@",
};
// clang-format on

char lower(char c)
{
    // Folds only ASCII A to Z. Every other byte, including each byte of a UTF-8 sequence, compares
    // as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Callers pass at no greater than s.size(), so the subtraction cannot wrap. Matching ignores case,
// so "gEnErAl" matches "General" and "am/pm" matches "AM/PM".
bool startsWithNoCase(std::string_view s, size_t at, std::string_view word)
{
    if (s.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != lower(word[i]))
            return false;
    return true;
}

// Bytes in the UTF-8 sequence starting with c (1 for a stray continuation byte).
size_t codePointLength(unsigned char c)
{
    // Only the lead byte is read. For example 0xE2 gives 3. The bytes that follow are not checked,
    // and substr clamps a length that runs past the end.
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// Splits only at a ';' outside quotes and brackets that no escape character precedes. For example
// `0;"a;b";\;` gives "0", "\"a;b\"" and "\\;". An unclosed quote or bracket swallows the rest. The
// result always has at least one part, even for an empty code, so callers may index the first and
// last section.
std::vector<std::string_view> splitSections(std::string_view code)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    bool quoted = false;
    bool bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            bracket = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            if (i + 1 < code.size())
                i += codePointLength(static_cast<unsigned char>(code[i + 1]));
        } else if (c == ';') {
            parts.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(code.substr(start));
    return parts;
}

// Adjacent literals merge into one token. Rendering relies on this when it collects the literal
// run between a fraction's whole part and its numerator.
void addLiteral(std::vector<Token> &tokens, std::string_view text)
{
    if (!tokens.empty() && tokens.back().kind == Kind::Literal)
        tokens.back().text.append(text);
    else
        tokens.push_back({Kind::Literal, std::string(text)});
}

void parseBracket(Section &sec, std::string_view inner)
{
    if (inner.empty())
        return;
    // The symbol runs up to the first '-' after the '$', or to the end when there is none. For
    // "$€-407" the dash sits at byte 4, so the symbol is the three bytes of €. For "$-409" the
    // dash sits at byte 1 and the symbol is empty.
    if (inner[0] == '$') {
        // [$€-407]: keep the symbol, drop the locale; [$-409] has no symbol.
        const size_t dash = inner.find('-', 1);
        const std::string_view symbol = inner.substr(1, dash == std::string_view::npos ? dash : dash - 1);
        if (!symbol.empty())
            addLiteral(sec.tokens, symbol);
        return;
    }
    if (inner[0] == '<' || inner[0] == '>' || inner[0] == '=') {
        size_t i = 1;
        Condition c;
        // Two-character operators are tested before the one-character ones, so "<=100" becomes Le
        // with operand 100 rather than Lt with "=100".
        if (inner[0] == '<' && inner.size() > 1 && inner[1] == '=') {
            c.op = Condition::Le;
            i = 2;
        } else if (inner[0] == '<' && inner.size() > 1 && inner[1] == '>') {
            c.op = Condition::Ne;
            i = 2;
        } else if (inner[0] == '>' && inner.size() > 1 && inner[1] == '=') {
            c.op = Condition::Ge;
            i = 2;
        } else {
            c.op = inner[0] == '<' ? Condition::Lt : inner[0] == '>' ? Condition::Gt : Condition::Eq;
        }
        // The operand is copied into a std::string because strtod needs a terminated string. An
        // operand with no number in front reads as 0.
        c.operand = std::strtod(std::string(inner.substr(i)).c_str(), nullptr);
        sec.condition = c;
        return;
    }
    const char first = lower(inner[0]);
    // Elapsed time is a bracket made of one letter only: "[hh]" gives hours with count 2.
    // "[Magenta]" starts with 'm' but mixes letters, so it falls through and is ignored.
    if (first == 'h' || first == 'm' || first == 's') {
        bool same = true;
        for (char c : inner)
            same = same && lower(c) == first;
        if (same) {
            sec.tokens.push_back({Kind::Date, {}, first, static_cast<int>(inner.size()), true});
            return;
        }
    }
    // Colours, [ColorN], [DBNum1] and the like change nothing in the text.
}

// One section of a code, token by token: each step reads what starts at m_at.
class SectionParser {
public:
    explicit SectionParser(std::string_view code) : m_code(code) {}

    Section run()
    {
        // The order of attempts matters: quotes and escapes are tried first, so a quoted "0" stays
        // text. plainCharacter always advances, so the loop ends.
        while (m_at < m_code.size())
            if (!literal() && !numberPart() && !word())
                plainCharacter();
        // Any date letter, AM/PM or sub-second token makes the whole section a date, even an
        // unquoted letter inside ordinary text.
        for (const Token &token : m_section.tokens)
            m_section.isDate = m_section.isDate || token.kind == Kind::Date || token.kind == Kind::AmPm
                               || token.kind == Kind::SubSecond;
        if (m_section.isDate) {
            numberSignsAsText();
            markMinutes();
        }
        return std::move(m_section);
    }

private:
    // "text", \x, _x (room of a character: a space), *x (fill: dropped), [...].
    bool literal()
    {
        const char c = m_code[m_at];
        if (c == '"') {
            // An unclosed quote or bracket takes the rest of the section. m_at then lands past the
            // end and stops the loop.
            const size_t stop = std::min(m_code.find('"', m_at + 1), m_code.size());
            addLiteral(m_section.tokens, m_code.substr(m_at + 1, stop - m_at - 1));
            m_at = stop + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            const size_t len =
                m_at + 1 < m_code.size() ? codePointLength(static_cast<unsigned char>(m_code[m_at + 1])) : 0;
            if (c == '\\')
                addLiteral(m_section.tokens, m_code.substr(m_at + 1, len));
            else if (c == '_' && len > 0)
                addLiteral(m_section.tokens, " ");
            m_at += 1 + len;
        } else if (c == '[') {
            const size_t stop = std::min(m_code.find(']', m_at + 1), m_code.size());
            parseBracket(m_section, m_code.substr(m_at + 1, stop - m_at - 1));
            m_at = stop + 1;
        } else {
            return false;
        }
        return true;
    }

    // Placeholders 0 # ?, the point, commas, percent, exponent, fraction bar, text placeholder.
    bool numberPart()
    {
        auto &tokens = m_section.tokens;
        const char c = m_code[m_at];
        if (c == '0' || c == '#' || c == '?') {
            tokens.push_back({Kind::Digit, {}, c});
            ++m_at;
        } else if (c == '.') {
            point();
        } else if (c == ',') {
            tokens.push_back({Kind::Comma});
            ++m_at;
        } else if (c == '%') {
            tokens.push_back({Kind::Percent});
            ++m_at;
        } else if (lower(c) == 'e' && m_at + 1 < m_code.size()
                   && (m_code[m_at + 1] == '+' || m_code[m_at + 1] == '-')) {
            tokens.push_back({Kind::Exponent, std::string(m_code.substr(m_at, 2))});
            m_at += 2;
        } else if (c == '/') {
            fractionBar();
        } else if (c == '@') {
            tokens.push_back({Kind::At});
            m_section.hasAt = true;
            ++m_at;
        } else {
            return false;
        }
        return true;
    }

    // The first '.' is the decimal point, later ones are text; after seconds, ".00" are
    // fractions of a second.
    void point()
    {
        auto &tokens = m_section.tokens;
        size_t zeros = 0;
        // Counts the zeros after the dot. "ss.00" after a seconds token, elapsed or not, gives
        // SubSecond with count 2, and m_seenPoint stays unset.
        while (m_at + 1 + zeros < m_code.size() && m_code[m_at + 1 + zeros] == '0')
            ++zeros;
        const bool afterSeconds =
            !tokens.empty() && tokens.back().kind == Kind::Date && tokens.back().ch == 's';
        if (afterSeconds && zeros > 0) {
            tokens.push_back({Kind::SubSecond, {}, 0, static_cast<int>(zeros)});
            m_at += 1 + zeros;
        } else {
            // Only the section's first point becomes Point. Each SectionParser handles one
            // section, so every section gets its own.
            tokens.push_back(m_seenPoint ? Token{Kind::Literal, "."} : Token{Kind::Point});
            m_seenPoint = true;
            ++m_at;
        }
    }

    // The bar, and the denominator when it is written as a number (?/8).
    void fractionBar()
    {
        m_section.tokens.push_back({Kind::Slash});
        ++m_at;
        // The denominator is fixed only when it starts with 1 to 9. "?/16" gives FixedDen "16",
        // while in "?/08" the digits become ordinary placeholders.
        if (m_at < m_code.size() && m_code[m_at] >= '1' && m_code[m_at] <= '9') {
            size_t end = m_at;
            while (end < m_code.size() && m_code[end] >= '0' && m_code[end] <= '9')
                ++end;
            m_section.tokens.push_back({Kind::FixedDen, std::string(m_code.substr(m_at, end - m_at))});
            m_at = end;
        }
    }

    // General, AM/PM, A/P and the date and time letters, in any letter case.
    bool word()
    {
        auto &tokens = m_section.tokens;
        const char c = m_code[m_at];
        const char folded = lower(c);
        // "General" is matched before the date letters. The case of the first letter alone picks
        // the stored AM/PM spelling: "Am/pm" keeps "AM/PM".
        if (startsWithNoCase(m_code, m_at, "General")) {
            tokens.push_back({Kind::General});
            m_section.hasGeneral = true;
            m_at += 7;
        } else if (startsWithNoCase(m_code, m_at, "AM/PM")) {
            tokens.push_back({Kind::AmPm, c == 'a' ? "am/pm" : "AM/PM"});
            m_at += 5;
        } else if (startsWithNoCase(m_code, m_at, "A/P")) {
            tokens.push_back({Kind::AmPm, c == 'a' ? "a/p" : "A/P"});
            m_at += 3;
        } else if (folded == 'y' || folded == 'm' || folded == 'd' || folded == 'h' || folded == 's') {
            // A run of one letter, in any case, is one token. "MMMM" becomes 'm' with count 4, and
            // "mmmd" becomes two tokens.
            size_t n = 1;
            while (m_at + n < m_code.size() && lower(m_code[m_at + n]) == folded)
                ++n;
            tokens.push_back({Kind::Date, {}, folded, static_cast<int>(n)});
            m_at += n;
        } else {
            return false;
        }
        return true;
    }

    void plainCharacter()
    {
        // Copies the whole UTF-8 sequence, so a multibyte character is never split across tokens.
        const size_t len = codePointLength(static_cast<unsigned char>(m_code[m_at]));
        addLiteral(m_section.tokens, m_code.substr(m_at, len));
        m_at += len;
    }

    // In a date section, digits and number signs mean nothing: show them as typed.
    void numberSignsAsText()
    {
        // FixedDen and Exponent tokens already hold their text, so only their kind changes. Digits
        // take their text from ch.
        for (Token &token : m_section.tokens) {
            if (token.kind == Kind::Digit)
                token = {Kind::Literal, std::string(1, token.ch)};
            else if (token.kind == Kind::Point)
                token = {Kind::Literal, "."};
            else if (token.kind == Kind::Comma)
                token = {Kind::Literal, ","};
            else if (token.kind == Kind::Percent)
                token = {Kind::Literal, "%"};
            else if (token.kind == Kind::Slash)
                token = {Kind::Literal, "/"};
            else if (token.kind == Kind::FixedDen || token.kind == Kind::Exponent)
                token.kind = Kind::Literal;
        }
    }

    // m and mm are minutes right after hours or right before seconds.
    void markMinutes()
    {
        // Only Date tokens count as neighbours; literals between them are ignored. In "m/d/yy
        // h:mm" the first m is next to d and stays a month, while mm follows h and becomes 'n'.
        // "[h]:mm:ss" also qualifies, and mmm or longer stays a month name.
        auto &tokens = m_section.tokens;
        std::vector<size_t> parts;
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].kind == Kind::Date)
                parts.push_back(i);
        for (size_t k = 0; k < parts.size(); ++k) {
            Token &token = tokens[parts[k]];
            if (token.ch != 'm' || token.elapsed || token.count > 2)
                continue;
            const bool afterHours = k > 0 && tokens[parts[k - 1]].ch == 'h';
            const bool beforeSeconds = k + 1 < parts.size() && tokens[parts[k + 1]].ch == 's';
            if (afterHours || beforeSeconds)
                token.ch = 'n';
        }
    }

    std::string_view m_code;
    // Byte offset of the next unread character in m_code.
    size_t m_at = 0;
    bool m_seenPoint = false;
    Section m_section;
};

std::vector<Section> parseCode(std::string_view code)
{
    std::vector<Section> sections;
    for (std::string_view part : splitSections(code)) {
        // Parts beyond the fourth are dropped. There is always at least one section because
        // splitSections returns at least one part.
        if (sections.size() == 4)
            break;
        sections.push_back(SectionParser(part).run());
    }
    return sections;
}

} // namespace

// Kept because every cell under one format would otherwise parse it again, and a crafted code
// of thousands of characters makes that cells x characters.
const std::vector<Section> &parsedCode(std::string_view code)
{
    // The cache is per thread, so calls need no locking. It is keyed by the exact code text. Use a
    // returned reference before calling again on the same thread, because a call that finds 256
    // entries clears them all.
    thread_local std::unordered_map<std::string, std::vector<Section>> cache;
    auto it = cache.find(std::string(code));
    if (it != cache.end())
        return it->second;
    if (cache.size() >= 256)
        cache.clear();
    return cache.emplace(std::string(code), parseCode(code)).first->second;
}

} // namespace numfmt

std::string_view builtinFormatCode(int id)
{
    // Ids outside 0..49, and the empty entries 23 to 36, give "General".
    if (id < 0 || id >= static_cast<int>(numfmt::kBuiltinCodes.size()) || numfmt::kBuiltinCodes[id].empty())
        return "General";
    return numfmt::kBuiltinCodes[id];
}

} // namespace xls
