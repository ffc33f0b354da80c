// What the three parts of the number formatter share: decimal digits (numfmt_digits.cpp),
// format codes parsed into sections of tokens (numfmt_parse.cpp), and the texts rendering
// gives for values no cell can show (numfmt_render.cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xls::numfmt {

// A value no cell can hold (NaN, infinity).
inline constexpr std::string_view kNumError = "#NUM!";

// value = 0.digits x 10^exp; digits carry no leading or trailing zeros (empty for zero).
struct Decimal {
    std::string digits;
    int exp = 0;
};

// The 15 significant digits of a (> 0, finite), correctly rounded (the digits "%.14e" prints),
// without trailing zeros; returns their count and sets exp so that a ~ 0.digits x 10^exp.
int digits15(double a, char (&digits)[15], int &exp);

Decimal toDecimal(double a);

// Digits before the point (no leading zeros; empty for zero) and exactly `places` after it,
// rounded half away from zero.
struct Split {
    std::string whole;
    std::string frac;
};

Split roundTo(Decimal d, int places);

// d x 10^powerOfTen.
Decimal shifted(Decimal d, int powerOfTen);

enum class Kind {
    Literal, // text: quoted, escaped, currency symbol or plain character
    Digit, // 0 # ?
    Point, // first '.' of a number section
    Comma, // grouping or scaling; resolved when rendering
    Percent,
    Exponent, // E+ E- (text keeps the letter's case and the sign)
    Slash, // fraction bar
    FixedDen, // a literal denominator after the bar: ?/8
    At, // text placeholder
    General,
    Date, // y m d h s (ch), count; elapsed for [h] [m] [s]; ch 'n' marks minutes
    AmPm, // text holds the morning and afternoon spellings separated by '/'
    SubSecond // .0 .00 .000 after seconds; count
};

struct Token {
    Token(Kind k, std::string s = {}, char c = 0, int n = 0, bool e = false)
        : kind(k), text(std::move(s)), ch(c), count(n), elapsed(e)
    {}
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

// The sections of a code (at most four), parsed once and kept for the next cell under it.
const std::vector<Section> &parsedCode(std::string_view code);

} // namespace xls::numfmt
