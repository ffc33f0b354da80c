// StrToInt: the accepted forms, the 32-bit limits and the exact French error text.
#include "os/strtoint.h"

#include <gtest/gtest.h>

namespace {

// One accepted input: its case name, its UTF-16 text and the value expected.
struct Accepted {
    const char *name;
    const char16_t *text;
    int32_t value;
};

class StrToIntAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, GivesTheNumber)
{
    EXPECT_EQ(StrToInt(QString::fromUtf16(GetParam().text)), GetParam().value);
}

// Hex values are read as 32-bit patterns: "$80000000" gives INT32_MIN, "$FFFFFFFF" gives -1, and a
// minus sign negates that pattern, so "-$FFFFFFFF" is -(-1) = 1; "$", "0x", "0X" and a lone "x" or
// "X" all mark hex, and blanks are allowed only before the sign.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToIntAccepts,
    ::testing::Values(
        Accepted{"LeadingBlank", u" 2", 2}, Accepted{"LeadingBlanks", u"   10", 10},
        Accepted{"Plus", u"+2", 2}, Accepted{"LeadingZero", u"02", 2}, Accepted{"Ten", u"10", 10},
        Accepted{"Zero", u"0", 0}, Accepted{"Minus", u"-2", -2}, Accepted{"BlankThenMinus", u" -7", -7},
        Accepted{"Max", u"2147483647", INT32_MAX}, Accepted{"Min", u"-2147483648", INT32_MIN},
        Accepted{"ManyLeadingZeros", u"0000000000002147483647", INT32_MAX}, Accepted{"Dollar", u"$2", 2},
        Accepted{"ZeroX", u"0x2", 2}, Accepted{"ZeroBigX", u"0X1f", 31}, Accepted{"LoneX", u"x1A", 26},
        Accepted{"LoneBigX", u"XfF", 255}, Accepted{"MinusHex", u"-$10", -16},
        Accepted{"PlusHex", u"+0x10", 16}, Accepted{"HexMaxPositive", u"$7FFFFFFF", INT32_MAX},
        Accepted{"HexWrapsToNegative", u"$80000000", INT32_MIN}, Accepted{"HexAllOnes", u"$FFFFFFFF", -1},
        Accepted{"MinusHexAllOnes", u"-$FFFFFFFF", 1}, Accepted{"HexLeadingZeros", u"$000000000001", 1}),
    [](const auto &info) { return std::string(info.param.name); });

struct Refused {
    const char *name;
    const char16_t *text;
};

class StrToIntRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(StrToIntRefuses, ThrowsWithTheTextInTheMessage)
{
    const QString text = QString::fromUtf16(GetParam().text);
    try {
        StrToInt(text);
        // Reached only when StrToInt returns instead of throwing.
        FAIL() << "no error for " << text.toStdString();
    } catch (const EConvertError &error) {
        // The message quotes the whole input between doubled single quotes, then adds the fixed
        // French phrase; for "2a" that is ''2a'' n'est pas une valeur entière valide.
        EXPECT_EQ(error.Message(), QStringLiteral("''") + text
                                       + QString::fromUtf8("'' n'est pas une valeur enti\xC3\xA8re valide"));
    }
}

// Refused: trailing blanks, a leading tab or no-break space, a blank after the sign, lone signs
// and prefixes, non-ASCII digits, one past each 32-bit limit, and hex needing more than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToIntRefuses,
    ::testing::Values(
        Refused{"Empty", u""}, Refused{"Blank", u" "}, Refused{"TrailingBlank", u"2 "},
        Refused{"PlusAlone", u"+"}, Refused{"MinusAlone", u"-"}, Refused{"DollarAlone", u"$"},
        Refused{"ZeroXAlone", u"0x"}, Refused{"MinusDollarAlone", u"-$"}, Refused{"BeyondMax", u"2147483648"},
        Refused{"BeyondMin", u"-2147483649"}, Refused{"FarBeyond", u"99999999999999999999"},
        Refused{"HexBeyond32Bits", u"$100000000"}, Refused{"DigitThenLetter", u"2a"}, Refused{"Letter", u"a"},
        Refused{"Word", u"deux"}, Refused{"BlankAfterSign", u"- 2"}, Refused{"TwoSigns", u"+-2"},
        Refused{"Tab", u"\t2"}, Refused{"NoBreakSpace", u"\u00a02"}, Refused{"ArabicIndicDigit", u"\u0662"},
        Refused{"FullwidthDigit", u"\uff12"}, Refused{"Decimal", u"2.0"}, Refused{"HexInDecimal", u"1x2"},
        Refused{"BadHexDigit", u"$2g"}, Refused{"PercentInText", u"%1"}),
    [](const auto &info) { return std::string(info.param.name); });

// The message quotes the text whole, also past a NUL.
TEST(StrToInt, NulInTheTextStaysInTheMessage)
{
    // The NUL sits between "2" and "x", so a message built up to the first NUL would end after the
    // "2".
    const QString text = QStringLiteral("2") + QChar(u'\0') + QStringLiteral("x");
    try {
        StrToInt(text);
        FAIL() << "no error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("''") + text
                                       + QString::fromUtf8("'' n'est pas une valeur enti\xC3\xA8re valide"));
    }
}

TEST(StrToInt, ErrorIsAnException)
{
    // EConvertError can be caught as Exception, so code catching the base type also sees
    // conversion errors.
    EXPECT_THROW(StrToInt(QStringLiteral("x")), Exception);
}

} // namespace
