// Renders cell values the way a spreadsheet displays them under a number format code.
// Decimal work goes through 15 significant digits, as the spreadsheet keeps them, so
// rounding happens on decimal digits rather than on the binary value.
#include "numfmt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xls {

namespace {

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

// What a spreadsheet shows for a date or time it cannot place (negative, past 9999-12-31):
// a cell full of hashes; we have no cell width, so a fixed run.
constexpr std::string_view kHashes = "########";
// A value no cell can hold (NaN, infinity).
constexpr std::string_view kNumError = "#NUM!";

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March", "April", "May", "June",
                                                      "July", "August", "September", "October", "November",
                                                      "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                                   "Friday", "Saturday"};

// Largest serial a date can have: 9999-12-31 in the 1900 system (1904 serials are shifted).
constexpr int64_t kMaxSerial1900 = 2958465;
constexpr int64_t kOffset1904 = 1462;
// Fractions: denominators up to nine digits; from 1E15 up the kept digits leave no fraction.
constexpr int kMaxDenDigits = 9;
constexpr double kFractionLimit = 1e15;

// ---- Decimal digits ----

// value = 0.digits x 10^exp; digits carry no leading or trailing zeros (empty for zero).
struct Decimal {
    std::string digits;
    int exp = 0;
};

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The 15 significant digits of a (> 0, finite), correctly rounded (the digits "%.14e" prints),
// without trailing zeros; returns their count and sets exp so that a ~ 0.digits x 10^exp.
// Runs once per number cell, hence no printf.
int digits15(double a, char (&digits)[15], int &exp)
{
    char buf[32];
    // Typed-in values are short decimals N / 10^k with N below 10^15. When the nearest double
    // to N / 10^k is a (the division of two exact doubles rounds correctly), N's digits are
    // a's 15-digit rounding: a decimal of up to 15 digits survives a round trip through a
    // normal double (DBL_DIG).
    if (a >= 1e-4 && a < 1e15) {
        for (int k = 0; k <= 19; ++k) {
            const double scaled = a * kPow10[k];
            if (scaled >= 1e15)
                break;
            const double whole = std::nearbyint(scaled);
            if (whole / kPow10[k] != a)
                continue;
            const char *end = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(whole)).ptr;
            int n = static_cast<int>(end - buf);
            exp = n - k;
            while (buf[n - 1] == '0')
                --n;
            std::memcpy(digits, buf, static_cast<size_t>(n));
            return n;
        }
    }
    // std::to_chars rounds exactly like printf, without its locale and big-number work.
    const char *end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
    // buf: d.ddddddddddddddde[+-]xx[x]
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    int x = 0;
    for (const char *p = buf + 18; p < end; ++p)
        x = x * 10 + (*p - '0');
    exp = (buf[17] == '-' ? -x : x) + 1;
    int n = 15;
    while (digits[n - 1] == '0')
        --n;
    return n;
}

Decimal toDecimal(double a)
{
    Decimal d;
    if (a == 0)
        return d;
    char digits[15];
    const int n = digits15(a, digits, d.exp);
    d.digits.assign(digits, static_cast<size_t>(n));
    return d;
}

// Digits before the point (no leading zeros; empty for zero) and exactly `places` after it,
// rounded half away from zero.
struct Split {
    std::string whole;
    std::string frac;
};

Split roundTo(Decimal d, int places)
{
    const int keep = d.exp + places;
    if (keep < 0 || d.digits.empty()) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exp;
            }
        }
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
    }
    Split s;
    const auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; };
    if (!d.digits.empty())
        for (int i = 0; i < d.exp; ++i)
            s.whole.push_back(digitAt(i));
    for (int i = 0; i < places; ++i)
        s.frac.push_back(digitAt(d.exp + i));
    return s;
}

Decimal shifted(Decimal d, int powerOfTen)
{
    if (!d.digits.empty())
        d.exp += powerOfTen;
    return d;
}

// ---- Format code tokens ----

enum class Kind {
    Literal,  // text: quoted, escaped, currency symbol or plain character
    Digit,    // 0 # ?
    Point,    // first '.' of a number section
    Comma,    // grouping or scaling; resolved when rendering
    Percent,
    Exponent, // E+ E- (text keeps the letter's case and the sign)
    Slash,    // fraction bar
    FixedDen, // a literal denominator after the bar: ?/8
    At,       // text placeholder
    General,
    Date,     // y m d h s (ch), count; elapsed for [h] [m] [s]; ch 'n' marks minutes
    AmPm,     // text holds the morning and afternoon spellings separated by '/'
    SubSecond // .0 .00 .000 after seconds; count
};

struct Token {
    Token(Kind k, std::string s = {}, char c = 0, int n = 0, bool e = false)
        : kind(k), text(std::move(s)), ch(c), count(n), elapsed(e)
    {
    }
    Kind kind;
    std::string text;
    char ch;
    int count;
    bool elapsed;
};

struct Condition {
    enum Op { None, Lt, Le, Gt, Ge, Eq, Ne } op = None;
    double operand = 0;

    bool holds(double v) const
    {
        switch (op) {
        case Lt: return v < operand;
        case Le: return v <= operand;
        case Gt: return v > operand;
        case Ge: return v >= operand;
        case Eq: return v == operand;
        case Ne: return v != operand;
        case None: break;
        }
        return true;
    }
};

struct Section {
    std::vector<Token> tokens;
    Condition condition;
    bool hasAt = false;
    bool isDate = false;
    bool hasGeneral = false;
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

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
        c.operand = std::strtod(std::string(inner.substr(i)).c_str(), nullptr);
        sec.condition = c;
        return;
    }
    const char first = lower(inner[0]);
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

Section parseSection(std::string_view s)
{
    Section sec;
    auto &t = sec.tokens;
    bool seenPoint = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        const char lc = lower(c);
        if (c == '"') {
            const size_t end = s.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? s.size() : end;
            addLiteral(t, s.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            const size_t len = i + 1 < s.size() ? codePointLength(static_cast<unsigned char>(s[i + 1])) : 0;
            if (c == '\\')
                addLiteral(t, s.substr(i + 1, len));
            else if (c == '_' && len > 0)
                addLiteral(t, " ");
            i += 1 + len;
        } else if (c == '[') {
            const size_t end = s.find(']', i + 1);
            const size_t stop = end == std::string_view::npos ? s.size() : end;
            parseBracket(sec, s.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == '0' || c == '#' || c == '?') {
            t.push_back({Kind::Digit, {}, c});
            ++i;
        } else if (c == '.') {
            size_t zeros = 0;
            while (i + 1 + zeros < s.size() && s[i + 1 + zeros] == '0')
                ++zeros;
            const bool afterSeconds = !t.empty() && t.back().kind == Kind::Date && t.back().ch == 's';
            if (afterSeconds && zeros > 0) {
                t.push_back({Kind::SubSecond, {}, 0, static_cast<int>(zeros)});
                i += 1 + zeros;
            } else {
                t.push_back(seenPoint ? Token{Kind::Literal, "."} : Token{Kind::Point});
                seenPoint = true;
                ++i;
            }
        } else if (c == ',') {
            t.push_back({Kind::Comma});
            ++i;
        } else if (c == '%') {
            t.push_back({Kind::Percent});
            ++i;
        } else if (lc == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            t.push_back({Kind::Exponent, std::string(s.substr(i, 2))});
            i += 2;
        } else if (c == '/') {
            t.push_back({Kind::Slash});
            ++i;
            if (i < s.size() && s[i] >= '1' && s[i] <= '9') {
                size_t end = i;
                while (end < s.size() && s[end] >= '0' && s[end] <= '9')
                    ++end;
                t.push_back({Kind::FixedDen, std::string(s.substr(i, end - i))});
                i = end;
            }
        } else if (c == '@') {
            t.push_back({Kind::At});
            sec.hasAt = true;
            ++i;
        } else if (startsWithNoCase(s, i, "General")) {
            t.push_back({Kind::General});
            sec.hasGeneral = true;
            i += 7;
        } else if (startsWithNoCase(s, i, "AM/PM")) {
            t.push_back({Kind::AmPm, c == 'a' ? "am/pm" : "AM/PM"});
            i += 5;
        } else if (startsWithNoCase(s, i, "A/P")) {
            t.push_back({Kind::AmPm, c == 'a' ? "a/p" : "A/P"});
            i += 3;
        } else if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'h' || lc == 's') {
            size_t n = 1;
            while (i + n < s.size() && lower(s[i + n]) == lc)
                ++n;
            t.push_back({Kind::Date, {}, lc, static_cast<int>(n)});
            i += n;
        } else {
            const size_t len = codePointLength(static_cast<unsigned char>(c));
            addLiteral(t, s.substr(i, len));
            i += len;
        }
    }
    for (const Token &tok : t)
        sec.isDate = sec.isDate || tok.kind == Kind::Date || tok.kind == Kind::AmPm || tok.kind == Kind::SubSecond;
    if (!sec.isDate)
        return sec;
    // In a date section, digits and number signs mean nothing: show them as typed.
    for (Token &tok : t) {
        if (tok.kind == Kind::Digit)
            tok = {Kind::Literal, std::string(1, tok.ch)};
        else if (tok.kind == Kind::Point)
            tok = {Kind::Literal, "."};
        else if (tok.kind == Kind::Comma)
            tok = {Kind::Literal, ","};
        else if (tok.kind == Kind::Percent)
            tok = {Kind::Literal, "%"};
        else if (tok.kind == Kind::Slash)
            tok = {Kind::Literal, "/"};
        else if (tok.kind == Kind::FixedDen || tok.kind == Kind::Exponent)
            tok.kind = Kind::Literal;
    }
    // m and mm are minutes right after hours or right before seconds.
    std::vector<size_t> parts;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Kind::Date)
            parts.push_back(i);
    for (size_t k = 0; k < parts.size(); ++k) {
        Token &tok = t[parts[k]];
        if (tok.ch != 'm' || tok.elapsed || tok.count > 2)
            continue;
        const bool afterHours = k > 0 && t[parts[k - 1]].ch == 'h';
        const bool beforeSeconds = k + 1 < parts.size() && t[parts[k + 1]].ch == 's';
        if (afterHours || beforeSeconds)
            tok.ch = 'n';
    }
    return sec;
}

std::vector<Section> parseCode(std::string_view code)
{
    std::vector<Section> sections;
    for (std::string_view part : splitSections(code)) {
        if (sections.size() == 4)
            break;
        sections.push_back(parseSection(part));
    }
    return sections;
}

// The sections of a code, parsed once: every cell under one format would otherwise parse it
// again, and a crafted code of thousands of characters makes that cells x characters.
const std::vector<Section> &parsedCode(std::string_view code)
{
    thread_local std::unordered_map<std::string, std::vector<Section>> cache;
    auto it = cache.find(std::string(code));
    if (it != cache.end())
        return it->second;
    if (cache.size() >= 256)
        cache.clear();
    return cache.emplace(std::string(code), parseCode(code)).first->second;
}

// ---- Rendering ----

std::string twoDigits(int64_t v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string padded(int64_t v, int width)
{
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

// Fills the integer placeholders (right to left, extra digits at the leftmost) and the
// fraction placeholders (left to right, trailing zeros per placeholder kind) of tokens
// [begin, end); writes one string per token.
void fillDigits(const std::vector<Token> &t, size_t begin, size_t end, const Split &value, bool grouping,
                std::vector<std::string> &out)
{
    size_t point = end;
    for (size_t i = begin; i < end; ++i)
        if (t[i].kind == Kind::Point) {
            point = i;
            break;
        }
    std::vector<size_t> ints;
    std::vector<size_t> fracs;
    for (size_t i = begin; i < end; ++i)
        if (t[i].kind == Kind::Digit)
            (i < point ? ints : fracs).push_back(i);

    const std::string &w = value.whole;
    const int len = static_cast<int>(w.size());
    const int np = static_cast<int>(ints.size());
    int emitted = 0;
    std::string extra; // integer digits with no placeholder when the section has none
    // Integer pieces grow leftwards: written backwards and turned round at the end, so a long
    // number costs its length, not its square.
    const auto emit = [&](std::string &piece, char d) {
        if (grouping && emitted > 0 && emitted % 3 == 0)
            piece += ',';
        piece += d;
        ++emitted;
    };
    for (int j = np - 1; j >= 0; --j) {
        std::string &piece = out[ints[j]];
        const int r = np - 1 - j;
        const char ph = t[ints[j]].ch;
        if (r < len)
            emit(piece, w[len - 1 - r]);
        else if (ph == '0')
            emit(piece, '0');
        else if (ph == '?')
            piece += ' ';
        if (j == 0)
            for (int k = len - np - 1; k >= 0; --k)
                emit(piece, w[k]);
        std::reverse(piece.begin(), piece.end());
    }
    if (np == 0 && len > 0 && point < end) {
        for (int k = len - 1; k >= 0; --k)
            emit(extra, w[k]);
        std::reverse(extra.begin(), extra.end());
        out[point] = extra;
    }
    if (point < end)
        out[point] += ".";

    int lastSignificant = -1;
    for (int i = 0; i < static_cast<int>(value.frac.size()); ++i)
        if (value.frac[i] != '0')
            lastSignificant = i;
    for (size_t i = 0; i < fracs.size(); ++i) {
        const char ph = t[fracs[i]].ch;
        if (static_cast<int>(i) <= lastSignificant)
            out[fracs[i]] = std::string(1, value.frac[i]);
        else if (ph == '0')
            out[fracs[i]] = "0";
        else if (ph == '?')
            out[fracs[i]] = " ";
    }
}

std::string joinWithLiterals(const std::vector<Token> &t, std::vector<std::string> &out)
{
    std::string s;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Kind::Literal)
            s += t[i].text;
        else if (t[i].kind == Kind::Percent)
            s += "%";
        else
            s += out[i];
    }
    return s;
}

size_t countDigits(const std::vector<Token> &t, size_t begin, size_t end)
{
    size_t n = 0;
    for (size_t i = begin; i < end; ++i)
        n += t[i].kind == Kind::Digit;
    return n;
}

// Plain numbers: placeholders, grouping, scaling commas, percent.
std::string renderPlain(const Section &sec, double a)
{
    const auto &t = sec.tokens;
    size_t point = t.size();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Kind::Point) {
            point = i;
            break;
        }
    bool grouping = false;
    int scale = 0;
    std::vector<std::string> out(t.size());
    // Digits before each token, counted once: a code of many commas stays linear.
    std::vector<size_t> digitsBefore(t.size() + 1, 0);
    for (size_t i = 0; i < t.size(); ++i)
        digitsBefore[i + 1] = digitsBefore[i] + (t[i].kind == Kind::Digit);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Kind::Percent) {
            scale += 2;
        } else if (t[i].kind == Kind::Comma) {
            const bool digitBefore = digitsBefore[i] > 0;
            const bool digitAfter = i < point && digitsBefore[point] > digitsBefore[i + 1];
            if (digitBefore && digitAfter)
                grouping = true;
            else if (digitBefore)
                scale -= 3;
            else
                out[i] = ",";
        }
    }
    size_t places = 0;
    if (point < t.size())
        places = countDigits(t, point + 1, t.size());
    const Split value = roundTo(shifted(toDecimal(a), scale), static_cast<int>(places));
    fillDigits(t, 0, t.size(), value, grouping, out);
    return joinWithLiterals(t, out);
}

std::string renderScientific(const Section &sec, double a, size_t expAt)
{
    const auto &t = sec.tokens;
    size_t point = expAt;
    for (size_t i = 0; i < expAt; ++i)
        if (t[i].kind == Kind::Point) {
            point = i;
            break;
        }
    const int ni = static_cast<int>(countDigits(t, 0, point));
    const int nf = point < expAt ? static_cast<int>(countDigits(t, point + 1, expAt)) : 0;
    bool engineering = false;
    for (size_t i = 0; i < point; ++i)
        engineering = engineering || (t[i].kind == Kind::Digit && t[i].ch == '#');
    engineering = engineering && ni > 1;

    const Decimal d = toDecimal(a);
    int exponent = 0;
    Split mantissa = roundTo(d, nf);
    if (!d.digits.empty()) {
        int top = d.exp - 1; // power of ten of the first digit
        for (int attempt = 0; attempt < 2; ++attempt) {
            exponent = engineering ? static_cast<int>(std::floor(static_cast<double>(top) / ni)) * ni
                                   : top - (std::max(ni, 1) - 1);
            mantissa = roundTo(shifted(d, -exponent), nf);
            const int wanted = top - exponent + 1;
            if (static_cast<int>(mantissa.whole.size()) <= std::max(wanted, 1))
                break;
            ++top; // rounding carried into a new digit: 9.99E+00 -> 1.00E+01
        }
    }
    std::vector<std::string> out(t.size());
    bool grouping = false;
    for (size_t i = 0; i < point; ++i)
        grouping = grouping || (t[i].kind == Kind::Comma && countDigits(t, 0, i) && countDigits(t, i + 1, point));
    fillDigits(t, 0, expAt, mantissa, grouping, out);

    const Token &e = t[expAt];
    std::string expText(1, e.text[0]);
    if (exponent < 0)
        expText += "-";
    else if (e.text[1] == '+')
        expText += "+";
    size_t minWidth = 0;
    for (size_t i = expAt + 1; i < t.size(); ++i)
        minWidth += t[i].kind == Kind::Digit && t[i].ch != '#';
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < minWidth)
        digits.insert(0, minWidth - digits.size(), '0');
    out[expAt] = expText + digits;
    for (size_t i = expAt + 1; i < t.size(); ++i)
        if (t[i].kind == Kind::Digit || t[i].kind == Kind::Comma || t[i].kind == Kind::Point)
            out[i].clear();
    return joinWithLiterals(t, out);
}

// Best rational approximation of x in [0, 1] with a denominator up to maxDen.
void approximate(double x, int64_t maxDen, int64_t &num, int64_t &den)
{
    int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double r = x;
    for (int iter = 0; iter < 64; ++iter) {
        const double fl = std::floor(r);
        const auto a = static_cast<int64_t>(fl);
        const int64_t q2 = q0 + a * q1;
        if (q2 > maxDen) {
            // Best semiconvergent versus the last convergent.
            const int64_t k = (maxDen - q0) / q1;
            const int64_t pb = p0 + k * p1, qb = q0 + k * q1;
            const double e1 = std::fabs(x - static_cast<double>(p1) / static_cast<double>(q1));
            const double e2 = std::fabs(x - static_cast<double>(pb) / static_cast<double>(qb));
            if (e2 < e1) {
                num = pb;
                den = qb;
            } else {
                num = p1;
                den = q1;
            }
            return;
        }
        const int64_t p2 = p0 + a * p1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double frac = r - fl;
        if (frac < 1e-12 || std::fabs(x - static_cast<double>(p1) / static_cast<double>(q1)) < 1e-15)
            break;
        r = 1 / frac;
    }
    num = p1;
    den = q1;
}

std::string renderFraction(const Section &sec, double a, size_t slash)
{
    const auto &t = sec.tokens;
    // Numerator: the run of placeholders right before the bar; whole part: any placeholders before it.
    size_t numBegin = slash;
    while (numBegin > 0 && t[numBegin - 1].kind == Kind::Digit)
        --numBegin;
    const bool hasWhole = countDigits(t, 0, numBegin) > 0;
    size_t denEnd = slash + 1;
    int64_t fixedDen = 0;
    if (denEnd < t.size() && t[denEnd].kind == Kind::FixedDen) {
        fixedDen = t[denEnd].text.size() > static_cast<size_t>(kMaxDenDigits)
                       ? 999999999
                       : std::strtoll(t[denEnd].text.c_str(), nullptr, 10);
        ++denEnd;
    } else {
        while (denEnd < t.size() && t[denEnd].kind == Kind::Digit)
            ++denEnd;
    }
    const int denPlaces = static_cast<int>(countDigits(t, slash + 1, denEnd));

    double whole = hasWhole ? std::floor(a) : 0;
    int64_t num = 0;
    int64_t den = fixedDen > 0 ? fixedDen : 1;
    std::string bigNumerator; // past 15 digits there is no fraction left, nor room in an int64
    if (a >= kFractionLimit) {
        if (!hasWhole)
            bigNumerator = roundTo(toDecimal(a * static_cast<double>(den)), 0).whole;
    } else if (fixedDen > 0) {
        // Scale first and round the 15 kept digits, so 1.15 in tenths is 1 2/10 as typed.
        const Split scaled = roundTo(toDecimal(a * static_cast<double>(fixedDen)), 0);
        num = std::strtoll(scaled.whole.empty() ? "0" : scaled.whole.c_str(), nullptr, 10) -
              static_cast<int64_t>(whole) * fixedDen;
    } else {
        int64_t maxDen = 1;
        for (int i = 0; i < std::clamp(denPlaces, 1, kMaxDenDigits); ++i)
            maxDen *= 10;
        approximate(a - whole, maxDen - 1, num, den);
    }
    if (hasWhole && num == den) {
        whole += 1;
        num = 0;
    }

    std::vector<std::string> out(t.size());
    const Split wholeDigits = roundTo(toDecimal(whole), 0);
    Split shownWhole = wholeDigits;
    if (hasWhole && num == 0 && whole == 0)
        shownWhole.whole = "0"; // a lone zero rather than an empty cell
    std::vector<Token> wholeTokens(t.begin(), t.begin() + static_cast<long>(numBegin));
    std::vector<std::string> wholeOut(numBegin);
    bool grouping = false;
    for (size_t i = 0; i < numBegin; ++i)
        grouping = grouping || (t[i].kind == Kind::Comma && countDigits(t, 0, i) && countDigits(t, i + 1, numBegin));
    fillDigits(wholeTokens, 0, numBegin, shownWhole, grouping, wholeOut);
    for (size_t i = 0; i < numBegin; ++i)
        out[i] = wholeOut[i];

    // Numerator right-aligned in its placeholders, denominator left-aligned.
    std::string numText = bigNumerator.empty() ? std::to_string(num) : bigNumerator;
    const size_t numPlaces = slash - numBegin;
    if (numText.size() < numPlaces)
        numText.insert(0, numPlaces - numText.size(), ' ');
    std::string denText = std::to_string(den);
    if (fixedDen == 0 && denText.size() < static_cast<size_t>(denPlaces))
        denText.append(static_cast<size_t>(denPlaces) - denText.size(), ' ');
    std::string fraction = numText + "/" + denText;

    // The literal between the whole part and the numerator belongs to the fraction.
    size_t fracBegin = numBegin;
    if (hasWhole)
        while (fracBegin > 0 && t[fracBegin - 1].kind == Kind::Literal)
            --fracBegin;
    std::string gap;
    for (size_t i = fracBegin; i < numBegin; ++i)
        gap += t[i].text;
    if (hasWhole && num == 0)
        fraction = std::string(gap.size() + fraction.size(), ' ');
    else
        fraction = gap + fraction;

    std::string s;
    for (size_t i = 0; i < fracBegin; ++i)
        s += t[i].kind == Kind::Literal ? t[i].text : out[i];
    s += fraction;
    for (size_t i = denEnd; i < t.size(); ++i)
        s += t[i].kind == Kind::Literal ? t[i].text : std::string();
    return s;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
CivilDate civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

// The date of a 1900-system serial day, with the spreadsheet's 1900-01-00 and 1900-02-29.
CivilDate dateOfSerial(int64_t serial)
{
    if (serial == 0)
        return {1900, 1, 0};
    if (serial == 60)
        return {1900, 2, 29};
    constexpr int64_t kDay1899_12_31 = -25568; // days from 1970-01-01
    return civilFromDays(kDay1899_12_31 + (serial < 60 ? serial : serial - 1));
}

std::string renderDate(const Section &sec, double v, bool date1904)
{
    const auto &t = sec.tokens;
    int subDigits = 0;
    bool hasAmPm = false;
    for (const Token &tok : t) {
        if (tok.kind == Kind::SubSecond)
            subDigits = std::max(subDigits, std::min(tok.count, 3));
        hasAmPm = hasAmPm || tok.kind == Kind::AmPm;
    }
    const int64_t maxSerial = kMaxSerial1900 - (date1904 ? kOffset1904 : 0);
    if (v < 0 || v >= static_cast<double>(maxSerial + 1))
        return std::string(kHashes);
    int64_t unit = 1;
    for (int i = 0; i < subDigits; ++i)
        unit *= 10;
    const int64_t perDay = 86400 * unit;
    const int64_t ticks = std::llround(v * static_cast<double>(perDay));
    const int64_t days = ticks / perDay;
    if (days > maxSerial)
        return std::string(kHashes);
    const int64_t inDay = ticks % perDay;
    const int64_t secondsInDay = inDay / unit;
    const int64_t hour = secondsInDay / 3600;
    const int64_t minute = secondsInDay / 60 % 60;
    const int64_t second = secondsInDay % 60;
    const int64_t serial1900 = days + (date1904 ? kOffset1904 : 0);
    const CivilDate date = dateOfSerial(serial1900);
    const int weekday = static_cast<int>((serial1900 + 6) % 7);

    std::string s;
    for (const Token &tok : t) {
        switch (tok.kind) {
        case Kind::Literal:
            s += tok.text;
            break;
        case Kind::AmPm: {
            const size_t bar = tok.text.find('/');
            s += hour < 12 ? tok.text.substr(0, bar) : tok.text.substr(bar + 1);
            break;
        }
        case Kind::SubSecond: {
            const std::string sub = padded(inDay % unit, subDigits);
            s += "." + sub.substr(0, static_cast<size_t>(std::min(tok.count, subDigits)));
            break;
        }
        case Kind::Date:
            if (tok.elapsed) {
                const int64_t total = ticks / unit;
                const int64_t value = tok.ch == 'h' ? total / 3600 : tok.ch == 'm' ? total / 60 : total;
                s += padded(value, tok.count);
                break;
            }
            switch (tok.ch) {
            case 'y':
                s += tok.count <= 2 ? twoDigits(date.year % 100) : std::to_string(date.year);
                break;
            case 'm':
                if (tok.count <= 2)
                    s += tok.count == 1 ? std::to_string(date.month) : twoDigits(date.month);
                else if (tok.count == 5)
                    s += kMonths[date.month - 1].substr(0, 1);
                else
                    s += tok.count == 3 ? kMonths[date.month - 1].substr(0, 3) : kMonths[date.month - 1];
                break;
            case 'd':
                if (tok.count <= 2)
                    s += tok.count == 1 ? std::to_string(date.day) : twoDigits(date.day);
                else
                    s += tok.count == 3 ? kDays[weekday].substr(0, 3) : kDays[weekday];
                break;
            case 'h': {
                const int64_t h = hasAmPm ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
                s += tok.count == 1 ? std::to_string(h) : twoDigits(h);
                break;
            }
            case 'n':
                s += tok.count == 1 ? std::to_string(minute) : twoDigits(minute);
                break;
            case 's':
                s += tok.count == 1 ? std::to_string(second) : twoDigits(second);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return s;
}

// General (and a number shown through a text section): the General text with the section's literals.
std::string renderGeneral(const Section &sec, double a)
{
    std::string s;
    for (const Token &tok : sec.tokens) {
        if (tok.kind == Kind::Literal)
            s += tok.text;
        else if (tok.kind == Kind::General || tok.kind == Kind::At)
            s += formatGeneral(a);
    }
    return s;
}

// a is never negative here; the caller decides on the sign.
std::string renderSection(const Section &sec, double a, bool date1904)
{
    if (sec.hasGeneral || (sec.hasAt && !sec.isDate))
        return renderGeneral(sec, a);
    if (sec.isDate)
        return renderDate(sec, a, date1904);
    const auto &t = sec.tokens;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Kind::Exponent)
            return renderScientific(sec, a, i);
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Kind::Slash) {
            const bool numerator = i > 0 && t[i - 1].kind == Kind::Digit;
            const bool denominator =
                i + 1 < t.size() && (t[i + 1].kind == Kind::Digit || t[i + 1].kind == Kind::FixedDen);
            if (numerator && denominator)
                return renderFraction(sec, a, i);
        }
    // Slashes that make no fraction show as text; without any the section is used as it is.
    if (std::none_of(t.begin(), t.end(), [](const Token &tok) { return tok.kind == Kind::Slash || tok.kind == Kind::FixedDen; }))
        return renderPlain(sec, a);
    std::vector<Token> plain = t;
    for (Token &tok : plain)
        if (tok.kind == Kind::Slash || tok.kind == Kind::FixedDen)
            tok = {Kind::Literal, tok.kind == Kind::Slash ? "/" : tok.text};
    Section copy = sec;
    copy.tokens = std::move(plain);
    return renderPlain(copy, a);
}

// Dates decide on negatives themselves (hashes); other sections get the magnitude and,
// unless the section is the one for negatives, a minus in front of the first thing shown
// (after padding, so "# ?/?" gives " -1/2" rather than "- 1/2").
std::string renderWith(const Section &sec, double v, bool keepSign, bool date1904)
{
    if (sec.isDate && !sec.hasGeneral)
        return renderSection(sec, v, date1904);
    std::string text = renderSection(sec, std::fabs(v), date1904);
    if (keepSign && v < 0)
        text.insert(std::min(text.find_first_not_of(' '), text.size()), 1, '-');
    return text;
}

} // namespace

std::string_view builtinFormatCode(int id)
{
    if (id < 0 || id >= static_cast<int>(kBuiltinCodes.size()) || kBuiltinCodes[id].empty())
        return "General";
    return kBuiltinCodes[id];
}

std::string formatGeneral(double value)
{
    if (!std::isfinite(value))
        return std::string(kNumError);
    if (value == 0)
        return "0";
    // Longest text: sign, 15 digits, point, "E-", three exponent digits.
    char out[32];
    char *o = out;
    const double a = std::fabs(value);
    if (value < 0)
        *o++ = '-';
    char digits[15];
    int exp = 0;
    const int len = digits15(a, digits, exp);
    const int top = exp - 1;
    if (top >= 15 || top < -4) {
        *o++ = digits[0];
        if (len > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + len, o);
        }
        *o++ = 'E';
        *o++ = top < 0 ? '-' : '+';
        const int mag = std::abs(top);
        if (mag < 10)
            *o++ = '0';
        o = std::to_chars(o, out + sizeof out, mag).ptr;
    } else if (exp <= 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exp, '0');
        o = std::copy(digits, digits + len, o);
    } else if (len <= exp) {
        o = std::copy(digits, digits + len, o);
        o = std::fill_n(o, exp - len, '0');
    } else {
        o = std::copy(digits, digits + exp, o);
        *o++ = '.';
        o = std::copy(digits + exp, digits + len, o);
    }
    return std::string(out, o);
}

std::string formatNumber(double value, std::string_view formatCode, bool date1904)
{
    if (!std::isfinite(value))
        return std::string(kNumError);
    if (value == 0)
        value = 0; // negative zero shows as zero
    if (formatCode.empty())
        return formatGeneral(value);
    const std::vector<Section> &sections = parsedCode(formatCode);
    // A trailing section with "@" (or the fourth section) is for text only.
    size_t numeric = sections.size();
    if (numeric == 4 || (numeric > 1 && sections.back().hasAt))
        --numeric;
    if (numeric == 1 && sections[0].hasAt && !sections[0].isDate)
        numeric = 0;
    if (numeric == 0)
        return formatGeneral(value);

    const Section &first = sections[0];
    const bool conditional =
        first.condition.op != Condition::None || (numeric > 1 && sections[1].condition.op != Condition::None);
    if (!conditional) {
        if (numeric == 1 || (numeric == 2 && value >= 0) || (numeric >= 3 && value > 0))
            return renderWith(first, value, true, date1904);
        if (value < 0)
            return renderWith(sections[1], value, false, date1904);
        return renderWith(sections[2], value, false, date1904);
    }
    // With conditions the sections are tried in order; a negative number keeps its minus.
    const bool firstHolds = first.condition.op != Condition::None
                                ? first.condition.holds(value)
                                : (numeric >= 3 ? value > 0 : value >= 0);
    if (firstHolds)
        return renderWith(first, value, true, date1904);
    if (numeric == 1)
        return formatGeneral(value);
    const Section &second = sections[1];
    const bool secondHolds =
        second.condition.op != Condition::None ? second.condition.holds(value) : (numeric == 2 || value < 0);
    if (secondHolds)
        return renderWith(second, value, true, date1904);
    if (numeric >= 3)
        return renderWith(sections[2], value, true, date1904);
    return std::string(kHashes);
}

std::string formatText(std::string_view text, std::string_view formatCode)
{
    const std::vector<Section> &sections = parsedCode(formatCode);
    const Section *sec = nullptr;
    if (sections.size() == 4)
        sec = &sections[3];
    else if (sections.back().hasAt)
        sec = &sections.back();
    if (sec == nullptr)
        return std::string(text);
    std::string s;
    for (const Token &tok : sec->tokens) {
        if (tok.kind == Kind::Literal)
            s += tok.text;
        else if (tok.kind == Kind::At || tok.kind == Kind::General)
            s += text;
    }
    return s;
}

} // namespace xls
