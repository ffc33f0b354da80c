// Values rendered under parsed format codes: the section a value falls in, then its digits,
// scientific notation, fractions, or date and time parts, with the section's literals.
#include "numfmt.h"
#include "numfmt_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace xls {

using namespace numfmt;

namespace {

// What a spreadsheet shows for a date or time it cannot place (negative, past 9999-12-31):
// a cell full of hashes; we have no cell width, so a fixed run.
constexpr std::string_view kHashes = "########";

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// Largest serial a date can have: 9999-12-31 in the 1900 system (1904 serials are shifted).
constexpr int64_t kMaxSerial1900 = 2958465;
constexpr int64_t kOffset1904 = 1462;
// Fractions: denominators up to nine digits; from 1E15 up the kept digits leave no fraction.
constexpr int kMaxDenDigits = 9;
constexpr double kFractionLimit = 1e15;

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

// Integer placeholders of tokens [0, point), right to left: digits, or for 0 a zero, for ? a
// space; the digits that have no placeholder go to the leftmost one (or, without any, before
// the point). Grouping puts a comma after every third digit from the right.
void fillWhole(const std::vector<Token> &tokens, const std::vector<size_t> &ints, size_t point, size_t end,
               const std::string &whole, bool grouping, std::vector<std::string> &out)
{
    const int len = static_cast<int>(whole.size());
    const int places = static_cast<int>(ints.size());
    int emitted = 0;
    // Integer pieces grow leftwards: written backwards and turned round at the end, so a long
    // number costs its length, not its square.
    const auto emit = [&](std::string &piece, char d) {
        if (grouping && emitted > 0 && emitted % 3 == 0)
            piece += ',';
        piece += d;
        ++emitted;
    };
    for (int j = places - 1; j >= 0; --j) {
        std::string &piece = out[ints[j]];
        const int fromRight = places - 1 - j;
        const char placeholder = tokens[ints[j]].ch;
        if (fromRight < len)
            emit(piece, whole[len - 1 - fromRight]);
        else if (placeholder == '0')
            emit(piece, '0');
        else if (placeholder == '?')
            piece += ' ';
        if (j == 0)
            for (int k = len - places - 1; k >= 0; --k)
                emit(piece, whole[k]);
        std::reverse(piece.begin(), piece.end());
    }
    if (places == 0 && len > 0 && point < end) {
        std::string digits;
        for (int k = len - 1; k >= 0; --k)
            emit(digits, whole[k]);
        std::reverse(digits.begin(), digits.end());
        out[point] = digits;
    }
}

// Fraction placeholders, left to right: the digits up to the last significant one, then for
// 0 a zero, for ? a space, for # nothing.
// (Here and below one character is put with assign(1, c) or +=: g++ 12, once these are
// inlined, takes the assignment of a short literal for an overlapping copy and warns.)
void fillFraction(const std::vector<Token> &tokens, const std::vector<size_t> &fracs, const std::string &frac,
                  std::vector<std::string> &out)
{
    int lastSignificant = -1;
    for (int i = 0; i < static_cast<int>(frac.size()); ++i)
        if (frac[i] != '0')
            lastSignificant = i;
    for (size_t i = 0; i < fracs.size(); ++i) {
        const char placeholder = tokens[fracs[i]].ch;
        if (static_cast<int>(i) <= lastSignificant)
            out[fracs[i]] = std::string(1, frac[i]);
        else if (placeholder == '0')
            out[fracs[i]].assign(1, '0');
        else if (placeholder == '?')
            out[fracs[i]].assign(1, ' ');
    }
}

// Fills the digit placeholders of tokens [begin, end) with value; writes one string per token.
void fillDigits(const std::vector<Token> &tokens, size_t begin, size_t end, const Split &value, bool grouping,
                std::vector<std::string> &out)
{
    size_t point = end;
    for (size_t i = begin; i < end; ++i)
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    std::vector<size_t> ints;
    std::vector<size_t> fracs;
    for (size_t i = begin; i < end; ++i)
        if (tokens[i].kind == Kind::Digit)
            (i < point ? ints : fracs).push_back(i);
    fillWhole(tokens, ints, point, end, value.whole, grouping, out);
    if (point < end)
        out[point] += ".";
    fillFraction(tokens, fracs, value.frac, out);
}

std::string joinWithLiterals(const std::vector<Token> &tokens, std::vector<std::string> &out)
{
    std::string s;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Literal)
            s += tokens[i].text;
        else if (tokens[i].kind == Kind::Percent)
            s += "%";
        else
            s += out[i];
    }
    return s;
}

size_t countDigits(const std::vector<Token> &tokens, size_t begin, size_t end)
{
    size_t n = 0;
    for (size_t i = begin; i < end; ++i)
        n += tokens[i].kind == Kind::Digit;
    return n;
}

// Plain numbers: placeholders, grouping, scaling commas, percent.
std::string renderPlain(const Section &sec, double a)
{
    const auto &tokens = sec.tokens;
    size_t point = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    bool grouping = false;
    int scale = 0;
    std::vector<std::string> out(tokens.size());
    // Digits before each token, counted once: a code of many commas stays linear.
    std::vector<size_t> digitsBefore(tokens.size() + 1, 0);
    for (size_t i = 0; i < tokens.size(); ++i)
        digitsBefore[i + 1] = digitsBefore[i] + (tokens[i].kind == Kind::Digit);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Percent) {
            scale += 2;
        } else if (tokens[i].kind == Kind::Comma) {
            const bool digitBefore = digitsBefore[i] > 0;
            const bool digitAfter = i < point && digitsBefore[point] > digitsBefore[i + 1];
            if (digitBefore && digitAfter)
                grouping = true;
            else if (digitBefore)
                scale -= 3;
            else
                out[i].assign(1, ',');
        }
    }
    size_t places = 0;
    if (point < tokens.size())
        places = countDigits(tokens, point + 1, tokens.size());
    const Split value = roundTo(shifted(toDecimal(a), scale), static_cast<int>(places));
    fillDigits(tokens, 0, tokens.size(), value, grouping, out);
    return joinWithLiterals(tokens, out);
}

std::string renderScientific(const Section &sec, double a, size_t expAt)
{
    const auto &tokens = sec.tokens;
    size_t point = expAt;
    for (size_t i = 0; i < expAt; ++i)
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    const int ni = static_cast<int>(countDigits(tokens, 0, point));
    const int nf = point < expAt ? static_cast<int>(countDigits(tokens, point + 1, expAt)) : 0;
    bool engineering = false;
    for (size_t i = 0; i < point; ++i)
        engineering = engineering || (tokens[i].kind == Kind::Digit && tokens[i].ch == '#');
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
    std::vector<std::string> out(tokens.size());
    bool grouping = false;
    for (size_t i = 0; i < point; ++i)
        grouping = grouping
                   || (tokens[i].kind == Kind::Comma && countDigits(tokens, 0, i)
                       && countDigits(tokens, i + 1, point));
    fillDigits(tokens, 0, expAt, mantissa, grouping, out);

    const Token &e = tokens[expAt];
    std::string expText(1, e.text[0]);
    if (exponent < 0)
        expText += "-";
    else if (e.text[1] == '+')
        expText += "+";
    size_t minWidth = 0;
    for (size_t i = expAt + 1; i < tokens.size(); ++i)
        minWidth += tokens[i].kind == Kind::Digit && tokens[i].ch != '#';
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < minWidth)
        digits.insert(0, minWidth - digits.size(), '0');
    out[expAt] = expText + digits;
    for (size_t i = expAt + 1; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Digit || tokens[i].kind == Kind::Comma || tokens[i].kind == Kind::Point)
            out[i].clear();
    return joinWithLiterals(tokens, out);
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

// Where a fraction's parts stand among a section's tokens.
struct FractionLayout {
    size_t numBegin = 0; // first numerator placeholder; whole-part tokens come before it
    size_t slash = 0;
    size_t denEnd = 0; // past the denominator
    bool hasWhole = false;
    int64_t fixedDen = 0; // a denominator written as a number, or 0
    int denPlaces = 0;
};

FractionLayout fractionLayout(const std::vector<Token> &tokens, size_t slash)
{
    FractionLayout layout;
    layout.slash = slash;
    // Numerator: the run of placeholders right before the bar; whole part: any placeholders before it.
    layout.numBegin = slash;
    while (layout.numBegin > 0 && tokens[layout.numBegin - 1].kind == Kind::Digit)
        --layout.numBegin;
    layout.hasWhole = countDigits(tokens, 0, layout.numBegin) > 0;
    layout.denEnd = slash + 1;
    if (layout.denEnd < tokens.size() && tokens[layout.denEnd].kind == Kind::FixedDen) {
        const std::string &den = tokens[layout.denEnd].text;
        layout.fixedDen = den.size() > static_cast<size_t>(kMaxDenDigits)
                              ? 999999999
                              : std::strtoll(den.c_str(), nullptr, 10);
        ++layout.denEnd;
    } else {
        while (layout.denEnd < tokens.size() && tokens[layout.denEnd].kind == Kind::Digit)
            ++layout.denEnd;
    }
    layout.denPlaces = static_cast<int>(countDigits(tokens, slash + 1, layout.denEnd));
    return layout;
}

struct FractionValue {
    double whole = 0;
    int64_t num = 0;
    int64_t den = 1;
    std::string bigNumerator; // past 15 digits there is no fraction left, nor room in an int64
};

FractionValue fractionValue(const FractionLayout &layout, double a)
{
    FractionValue value;
    value.whole = layout.hasWhole ? std::floor(a) : 0;
    value.den = layout.fixedDen > 0 ? layout.fixedDen : 1;
    if (a >= kFractionLimit) {
        if (!layout.hasWhole)
            value.bigNumerator = roundTo(toDecimal(a * static_cast<double>(value.den)), 0).whole;
    } else if (layout.fixedDen > 0) {
        // Scale first and round the 15 kept digits, so 1.15 in tenths is 1 2/10 as typed.
        const Split scaled = roundTo(toDecimal(a * static_cast<double>(layout.fixedDen)), 0);
        value.num = std::strtoll(scaled.whole.empty() ? "0" : scaled.whole.c_str(), nullptr, 10)
                    - static_cast<int64_t>(value.whole) * layout.fixedDen;
    } else {
        int64_t maxDen = 1;
        for (int i = 0; i < std::clamp(layout.denPlaces, 1, kMaxDenDigits); ++i)
            maxDen *= 10;
        approximate(a - value.whole, maxDen - 1, value.num, value.den);
    }
    if (layout.hasWhole && value.num == value.den) {
        value.whole += 1;
        value.num = 0;
    }
    return value;
}

// The whole part in the placeholders before the numerator, one string per token.
std::vector<std::string> wholePart(const std::vector<Token> &tokens, const FractionLayout &layout,
                                   const FractionValue &value)
{
    const size_t end = layout.numBegin;
    Split shown = roundTo(toDecimal(value.whole), 0);
    if (layout.hasWhole && value.num == 0 && value.whole == 0)
        shown.whole.assign(1, '0'); // a lone zero rather than an empty cell
    const std::vector<Token> wholeTokens(tokens.begin(), tokens.begin() + static_cast<long>(end));
    std::vector<std::string> out(end);
    bool grouping = false;
    for (size_t i = 0; i < end; ++i)
        grouping = grouping
                   || (tokens[i].kind == Kind::Comma && countDigits(tokens, 0, i)
                       && countDigits(tokens, i + 1, end));
    fillDigits(wholeTokens, 0, end, shown, grouping, out);
    return out;
}

std::string renderFraction(const Section &sec, double a, size_t slash)
{
    const auto &tokens = sec.tokens;
    const FractionLayout layout = fractionLayout(tokens, slash);
    const FractionValue value = fractionValue(layout, a);
    const std::vector<std::string> whole = wholePart(tokens, layout, value);

    // Numerator right-aligned in its placeholders, denominator left-aligned.
    std::string numText = value.bigNumerator.empty() ? std::to_string(value.num) : value.bigNumerator;
    const size_t numPlaces = slash - layout.numBegin;
    if (numText.size() < numPlaces)
        numText.insert(0, numPlaces - numText.size(), ' ');
    std::string denText = std::to_string(value.den);
    if (layout.fixedDen == 0 && denText.size() < static_cast<size_t>(layout.denPlaces))
        denText.append(static_cast<size_t>(layout.denPlaces) - denText.size(), ' ');
    std::string fraction = numText + "/" + denText;

    // The literal between the whole part and the numerator belongs to the fraction.
    size_t fracBegin = layout.numBegin;
    if (layout.hasWhole)
        while (fracBegin > 0 && tokens[fracBegin - 1].kind == Kind::Literal)
            --fracBegin;
    std::string gap;
    for (size_t i = fracBegin; i < layout.numBegin; ++i)
        gap += tokens[i].text;
    if (layout.hasWhole && value.num == 0)
        fraction = std::string(gap.size() + fraction.size(), ' ');
    else
        fraction = gap + fraction;

    std::string s;
    for (size_t i = 0; i < fracBegin; ++i)
        s += tokens[i].kind == Kind::Literal ? tokens[i].text : whole[i];
    s += fraction;
    for (size_t i = layout.denEnd; i < tokens.size(); ++i)
        s += tokens[i].kind == Kind::Literal ? tokens[i].text : std::string();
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

// What a date section can show of a serial value: sub-second ticks, the time of day, the date.
struct Moment {
    int64_t unit = 1; // ticks per second: 10^(fraction digits shown)
    int64_t ticks = 0; // since the epoch
    int64_t inDay = 0; // ticks since midnight
    int64_t hour = 0, minute = 0, second = 0;
    CivilDate date{};
    int weekday = 0; // 0 Sunday
};

// False for a value no date can show (negative, past 9999-12-31).
bool momentOf(double v, bool date1904, int subDigits, Moment &m)
{
    const int64_t maxSerial = kMaxSerial1900 - (date1904 ? kOffset1904 : 0);
    if (v < 0 || v >= static_cast<double>(maxSerial + 1))
        return false;
    for (int i = 0; i < subDigits; ++i)
        m.unit *= 10;
    const int64_t perDay = 86400 * m.unit;
    m.ticks = std::llround(v * static_cast<double>(perDay));
    const int64_t days = m.ticks / perDay;
    if (days > maxSerial)
        return false;
    m.inDay = m.ticks % perDay;
    const int64_t secondsInDay = m.inDay / m.unit;
    m.hour = secondsInDay / 3600;
    m.minute = secondsInDay / 60 % 60;
    m.second = secondsInDay % 60;
    const int64_t serial1900 = days + (date1904 ? kOffset1904 : 0);
    m.date = dateOfSerial(serial1900);
    m.weekday = static_cast<int>((serial1900 + 6) % 7);
    return true;
}

// One of y m d h n(minutes) s, by its letter count: digits, or month and day names.
std::string dateField(const Token &token, const Moment &m, bool hasAmPm)
{
    const int count = token.count;
    switch (token.ch) {
    case 'y': return count <= 2 ? twoDigits(m.date.year % 100) : std::to_string(m.date.year);
    case 'm': {
        const std::string_view month = kMonths[m.date.month - 1];
        if (count <= 2)
            return count == 1 ? std::to_string(m.date.month) : twoDigits(m.date.month);
        return std::string(count == 5 ? month.substr(0, 1) : count == 3 ? month.substr(0, 3) : month);
    }
    case 'd':
        if (count <= 2)
            return count == 1 ? std::to_string(m.date.day) : twoDigits(m.date.day);
        return std::string(count == 3 ? kDays[m.weekday].substr(0, 3) : kDays[m.weekday]);
    case 'h': {
        const int64_t h = hasAmPm ? (m.hour % 12 == 0 ? 12 : m.hour % 12) : m.hour;
        return count == 1 ? std::to_string(h) : twoDigits(h);
    }
    case 'n': return count == 1 ? std::to_string(m.minute) : twoDigits(m.minute);
    case 's': return count == 1 ? std::to_string(m.second) : twoDigits(m.second);
    default: return {};
    }
}

std::string renderDate(const Section &sec, double v, bool date1904)
{
    int subDigits = 0;
    bool hasAmPm = false;
    for (const Token &token : sec.tokens) {
        if (token.kind == Kind::SubSecond)
            subDigits = std::max(subDigits, std::min(token.count, 3));
        hasAmPm = hasAmPm || token.kind == Kind::AmPm;
    }
    Moment m;
    if (!momentOf(v, date1904, subDigits, m))
        return std::string(kHashes);

    std::string s;
    for (const Token &token : sec.tokens) {
        switch (token.kind) {
        case Kind::Literal: s += token.text; break;
        case Kind::AmPm: {
            const size_t bar = token.text.find('/');
            s += m.hour < 12 ? token.text.substr(0, bar) : token.text.substr(bar + 1);
            break;
        }
        case Kind::SubSecond: {
            const std::string sub = padded(m.inDay % m.unit, subDigits);
            s += '.';
            s += sub.substr(0, static_cast<size_t>(std::min(token.count, subDigits)));
            break;
        }
        case Kind::Date:
            if (token.elapsed) {
                const int64_t total = m.ticks / m.unit;
                s += padded(token.ch == 'h'   ? total / 3600
                            : token.ch == 'm' ? total / 60
                                              : total,
                            token.count);
            } else {
                s += dateField(token, m, hasAmPm);
            }
            break;
        default: break;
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
    const auto &tokens = sec.tokens;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Exponent)
            return renderScientific(sec, a, i);
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Slash) {
            const bool numerator = i > 0 && tokens[i - 1].kind == Kind::Digit;
            const bool denominator =
                i + 1 < tokens.size()
                && (tokens[i + 1].kind == Kind::Digit || tokens[i + 1].kind == Kind::FixedDen);
            if (numerator && denominator)
                return renderFraction(sec, a, i);
        }
    // Slashes that make no fraction show as text; without any the section is used as it is.
    if (std::none_of(tokens.begin(), tokens.end(),
                     [](const Token &tok) { return tok.kind == Kind::Slash || tok.kind == Kind::FixedDen; }))
        return renderPlain(sec, a);
    std::vector<Token> plain = tokens;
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
    const bool firstHolds = first.condition.op != Condition::None ? first.condition.holds(value)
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
