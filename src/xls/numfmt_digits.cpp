// Decimal digits of numbers: the 15 significant digits the spreadsheet keeps, rounding on
// those digits rather than on the binary value, and the General text made of them.
#include "numfmt.h"
#include "numfmt_detail.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace xls {

namespace numfmt {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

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
    const auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    };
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

} // namespace numfmt

std::string formatGeneral(double value)
{
    if (!std::isfinite(value))
        return std::string(numfmt::kNumError);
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
    const int len = numfmt::digits15(a, digits, exp);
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

} // namespace xls
