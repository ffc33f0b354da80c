// General display against a plain printf rendering of the same rule ("%.14e" gives the 15
// significant digits), over edge cases and large families of values, so the fast path in the
// reader can never drift from the C library's correctly rounded digits.
#include "xls/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds Excel's General text from printf's correctly rounded 15 significant digits. NaN and both
// infinities give "#NUM!", and both zeros give "0", since -0.0 == 0.
std::string referenceGeneral(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (value == 0)
        return "0";
    char buf[40];
    // With fabs the buffer reads "d.dddddddddddddde±XX": one digit, a point, 14 digits, then the
    // exponent from index 16. For a nonzero value the leading digit is 1 to 9, because printf
    // carries a round-up into the exponent.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 14);
    // buf+17 is the exponent's sign, so atoi reads it signed. exp counts the digits before the
    // decimal point: 123.45 prints e+02 and gives exp 3.
    const int exp = std::atoi(buf + 17) + 1;
    // The leading digit is never zero, so stripping trailing zeros never empties the string.
    while (digits.back() == '0')
        digits.pop_back();
    const std::string sign = value < 0 ? "-" : "";
    const int top = exp - 1;
    const int len = int(digits.size());
    // Scientific form applies when the exponent reaches 15 or falls below -4. 999999999999999.5
    // rounds to 1.00000000000000e+15, so digits is "1" and top is 15, giving "1E+15"; 1e-5 gives
    // "1E-05".
    if (top >= 15 || top < -4) {
        std::string s = sign + digits.substr(0, 1);
        if (len > 1)
            s.append(".").append(digits, 1);
        char e[16];
        // %02d pads the exponent to at least two digits, and three-digit exponents such as E+308
        // print in full.
        std::snprintf(e, sizeof e, "%s%02d", top < 0 ? "E-" : "E+", std::abs(top));
        return s + e;
    }
    // Values below 1: 0.000123 has top -4 and exp -3, giving "0." plus three zeros plus "123".
    if (exp <= 0)
        return sign + "0." + std::string(size_t(-exp), '0') + digits;
    // Whole numbers: 1200 has digits "12" and exp 4, so two zeros are appended.
    if (len <= exp)
        return sign + digits + std::string(size_t(exp - len), '0');
    // Otherwise the point splits the digits: "12345" with exp 3 gives "123.45".
    return sign + digits.substr(0, size_t(exp)) + "." + digits.substr(size_t(exp));
}

void expectSameAsReference(const std::vector<double> &values)
{
    size_t failures = 0;
    for (double v : values) {
        // Each value is checked with both signs, so callers pass only magnitudes; for 0 the
        // negation covers negative zero.
        for (double x : {v, -v}) {
            const std::string want = referenceGeneral(x);
            const std::string got = xls::formatGeneral(x);
            // Every mismatch is counted, but only the first 20 are reported; hexfloat prints the
            // exact bits of the failing double.
            if (got != want && ++failures <= 20)
                ADD_FAILURE() << "value " << std::hexfloat << x << ": got " << got << ", want " << want;
        }
    }
    EXPECT_EQ(failures, 0u);
}

double fromBits(uint64_t bits)
{
    // memcpy reinterprets the bit pattern without breaking aliasing rules.
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(GeneralMatchesPrintf, EdgeCases)
{
    const double lim = std::numeric_limits<double>::max();
    // clang-format off
    expectSameAsReference({0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 1e15, 1e15 - 1, 999999999999999.0, 999999999999999.4,
                           999999999999999.5, 999999999999999.9, 1e-5, 0.0001, 0.00009999999999999999, 0.5, 1.0,
                           9.999999999999995, 0.30000000000000004, 123456789012345.6, 1234567890123456.0, 2.5e-4,
                           1.25, 0.125, 1e16, 1e21, 1e22, 1e100, 1e-100, 1e308, lim,
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           fromBits(0x000FFFFFFFFFFFFFull), fromBits(0x0000000000001234ull), 4503599627370496.5,
                           9007199254740993.0, 0.1, 0.7, 1.005, 2.675, 1e-4 * (1 + 1e-15), 5e-5,
                           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()});
    // clang-format on
}

TEST(GeneralMatchesPrintf, DecimalLookingValues)
{
    // What spreadsheets hold most: short decimals, money, quarters, and values at the 15th digit.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        values.push_back(i * 1.25);
        values.push_back(i / 100.0);
        values.push_back(i / 7.0);
        values.push_back(i * 0.1);
    }
    for (int p = -30; p <= 30; ++p) {
        const double ten = std::pow(10.0, p);
        for (double m : {1.0, 1.5, 9.99999999999999, 9.999999999999995, 9.9999999999999949, 1.000000000000005,
                         5.0000000000000005})
            values.push_back(m * ten);
        // The two neighbours of each power of ten straddle the point where the count of integer
        // digits changes.
        values.push_back(std::nextafter(ten, 0.0));
        values.push_back(std::nextafter(ten, 1e300));
    }
    // Typed-in decimals of 1 to 17 digits at every magnitude a cell can show.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        // Between 1 and 17 digits, so m stays below 10^17 and fits in uint64_t.
        const int digits = 1 + int(rng() % 17);
        uint64_t m = 0;
        for (int d = 0; d < digits; ++d)
            m = m * 10 + rng() % 10;
        char text[48];
        // Exponents run from -330 to 310. strtod turns the largest results into infinity and the
        // smallest into subnormals or zero, which the reference maps to "#NUM!" and "0".
        std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(m),
                      int(rng() % 641) - 330);
        values.push_back(std::strtod(text, nullptr));
    }
    expectSameAsReference(values);
}

TEST(GeneralMatchesPrintf, RandomBitPatterns)
{
    std::mt19937_64 rng(20240611);
    std::vector<double> values;
    // The sign bit is cleared because expectSameAsReference adds the negation itself; all-ones
    // exponents also yield NaNs and infinities here.
    for (int i = 0; i < 200000; ++i)
        values.push_back(fromBits(rng() & 0x7FFFFFFFFFFFFFFFull));
    // Magnitudes a sheet meets, spread evenly by exponent.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int i = 0; i < 200000; ++i)
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    expectSameAsReference(values);
}

} // namespace
