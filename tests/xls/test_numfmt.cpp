// Number display: General, built-in codes, and every part of a format code, one table each.
#include "xls/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Holds a value and the text General must show for it.
struct GeneralRow {
    const char *name;
    double value;
    const char *expected;
};

// Printing only the name makes gtest failure messages show the case name instead of a byte dump of
// the struct.
std::ostream &operator<<(std::ostream &os, const GeneralRow &r)
{
    return os << r.name;
}

class GeneralTest : public testing::TestWithParam<GeneralRow> {};

// formatGeneral and formatNumber with the code "General" must agree for every row. The date system
// plays no part here.
TEST_P(GeneralTest, ShowsAsAWideCell)
{
    EXPECT_EQ(xls::formatGeneral(GetParam().value), GetParam().expected);
    EXPECT_EQ(xls::formatNumber(GetParam().value, "General", false), GetParam().expected);
}

// Shows at most 15 significant digits: 1/3 gives 0.333333333333333, and 2/3 rounds to ...667.
// Integers stay fixed up to 999999999999999. 1E15 and above are scientific, with an exponent of at
// least two digits (1E+15, 1E-05). 0.0001 stays fixed while 0.00001 is scientific. Rounding to 15
// digits can carry into scientific: 999999999999999.9 gives 1E+15. NaN and both infinities give
// #NUM!, and -0 shows as 0.
const GeneralRow kGeneralRows[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Integer", 42, "42"},
    {"NegativeDecimal", -1.5, "-1.5"},
    {"BinarySumRoundsToDecimal", 0.1 + 0.2, "0.3"},
    {"OneThirdFifteenDigits", 1.0 / 3.0, "0.333333333333333"},
    {"TwoThirdsRoundsLastDigit", 2.0 / 3.0, "0.666666666666667"},
    {"TwelveDigitInteger", 123456789012.0, "123456789012"},
    {"LargestFixedInteger", 999999999999999.0, "999999999999999"},
    {"FifteenDigitsWithDecimals", 12345.6789012345678, "12345.6789012346"},
    {"OneE15IsScientific", 1e15, "1E+15"},
    {"ScientificKeepsMantissa", 1.5e15, "1.5E+15"},
    {"RoundsUpIntoScientific", 999999999999999.9, "1E+15"},
    {"SixteenDigitInteger", 1234567890123456.0, "1.23456789012346E+15"},
    {"TenThousandthIsFixed", 0.0001, "0.0001"},
    {"BelowTenThousandthIsScientific", 0.00001, "1E-05"},
    {"SmallWithMantissa", -0.000012345, "-1.2345E-05"},
    {"Huge", 1e308, "1E+308"},
    {"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
    {"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072E-308"},
    {"Denormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
    {"Infinity", std::numeric_limits<double>::infinity(), "#NUM!"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "#NUM!"},
};

// The lambda turns each row name into the test suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Numfmt, GeneralTest, testing::ValuesIn(kGeneralRows),
                         [](const auto &info) { return std::string(info.param.name); });

// Maps built-in ids to their format code text, checked for a spread of number, currency, fraction,
// date, time and text ids.
TEST(BuiltinFormatCode, KnownIdsHaveTheirEnglishCodes)
{
    EXPECT_EQ(xls::builtinFormatCode(0), "General");
    EXPECT_EQ(xls::builtinFormatCode(1), "0");
    EXPECT_EQ(xls::builtinFormatCode(4), "#,##0.00");
    EXPECT_EQ(xls::builtinFormatCode(5), "$#,##0_);($#,##0)");
    EXPECT_EQ(xls::builtinFormatCode(8), "$#,##0.00_);[Red]($#,##0.00)");
    EXPECT_EQ(xls::builtinFormatCode(13), "# ?\?/?\?");
    EXPECT_EQ(xls::builtinFormatCode(14), "m/d/yy");
    EXPECT_EQ(xls::builtinFormatCode(22), "m/d/yy h:mm");
    EXPECT_EQ(xls::builtinFormatCode(37), "#,##0_);(#,##0)");
    // A raw string keeps the quotes and backslashes of the accounting code exactly as stored.
    EXPECT_EQ(xls::builtinFormatCode(44), R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))");
    EXPECT_EQ(xls::builtinFormatCode(46), "[h]:mm:ss");
    EXPECT_EQ(xls::builtinFormatCode(49), "@");
}

// Gaps inside the id table (23, 30, 36), ids past it (50, 164, 1000) and a negative id all fall
// back to General.
TEST(BuiltinFormatCode, IdsWithoutACodeAreGeneral)
{
    for (int id : {-1, 23, 30, 36, 50, 164, 1000})
        EXPECT_EQ(xls::builtinFormatCode(id), "General") << id;
}

// date1904 defaults to false, so only rows that test the 1904 date system set it.
struct FormatRow {
    const char *name;
    double value;
    const char *code;
    const char *expected;
    bool date1904 = false;
};

std::ostream &operator<<(std::ostream &os, const FormatRow &r)
{
    return os << r.name;
}

class FormatTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatTest, Displays)
{
    const FormatRow &r = GetParam();
    // The code is added to the failure message, because several tables reuse the same values.
    EXPECT_EQ(xls::formatNumber(r.value, r.code, r.date1904), r.expected) << r.code;
}

// Shared by all five FormatTest instantiations. Their prefixes (Builtin, Number and so on) keep
// equal row names in different tables apart.
std::string rowName(const testing::TestParamInfo<FormatRow> &info)
{
    return info.param.name;
}

const FormatRow kBuiltinRows[] = {
    {"Id1", 12345.6789, "0", "12346"},
    {"Id2", 12345.6789, "0.00", "12345.68"},
    {"Id3", 12345.6789, "#,##0", "12,346"},
    {"Id4", 1234567.891, "#,##0.00", "1,234,567.89"},
    {"Id5Positive", 1234.5, "$#,##0_);($#,##0)", "$1,235 "},
    {"Id5Negative", -1234.5, "$#,##0_);($#,##0)", "($1,235)"},
    {"Id9", 0.125, "0%", "13%"},
    {"Id10", 12345.6789, "0.00%", "1234567.89%"},
    {"Id11", 12345.6789, "0.00E+00", "1.23E+04"},
    {"Id14", 12345.6789, "m/d/yy", "10/18/33"},
    {"Id15", 12345.6789, "d-mmm-yy", "18-Oct-33"},
    {"Id16", 12345.6789, "d-mmm", "18-Oct"},
    {"Id17", 12345.6789, "mmm-yy", "Oct-33"},
    {"Id18", 12345.6789, "h:mm AM/PM", "4:17 PM"},
    {"Id19", 12345.6789, "h:mm:ss AM/PM", "4:17:37 PM"},
    {"Id20", 12345.6789, "h:mm", "16:17"},
    {"Id21", 12345.6789, "h:mm:ss", "16:17:37"},
    {"Id22", 12345.6789, "m/d/yy h:mm", "10/18/33 16:17"},
    {"Id37Negative", -12345.6789, "#,##0_);(#,##0)", "(12,346)"},
    {"Id42Positive", 1000, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))", " $1,000 "},
    {"Id42Zero", 0, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))", " $- "},
    {"Id44Zero", 0, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))", " $-   "},
    {"Id45MinutesBeforeSeconds", 12345.6789, "mm:ss", "17:37"},
    {"Id46ElapsedHours", 12345.6789, "[h]:mm:ss", "296296:17:37"},
    {"Id47TenthsOfASecond", 12345.6789, "mm:ss.0", "17:37.0"},
    {"Id48Engineering", 12345.6789, "##0.0E+0", "12.3E+3"},
    {"Id49NumberAsGeneral", 12345.6789, "@", "12345.6789"},
};
INSTANTIATE_TEST_SUITE_P(Builtin, FormatTest, testing::ValuesIn(kBuiltinRows), rowName);

const FormatRow kNumberRows[] = {
    {"HalfAwayFromZero", 0.005, "0.00", "0.01"},
    {"HalfAwayFromZeroNegative", -0.005, "0.00", "-0.01"},
    {"BinaryBelowHalfStillRoundsUp", 1.005, "0.00", "1.01"},
    {"WholeHalf", 2.5, "0", "3"},
    {"NegativeWithoutNegativeSection", -3.7, "0.0", "-3.7"},
    {"NegativeRoundingToZeroKeepsMinus", -0.001, "0.00", "-0.00"},
    {"HashOmitsZeroInteger", 0.5, "#.00", ".50"},
    {"HashShowsNothingForZero", 0, "#", ""},
    {"ZeroPadding", 42, "00000", "00042"},
    {"QuestionMarkPadsWithSpaces", 5.5, "???.??", "  5.5 "},
    {"HashDropsTrailingZeros", 1.5, "0.###", "1.5"},
    {"ExtraDigitsGoToFirstPlaceholder", 123456, "00", "123456"},
    {"LiteralsBetweenDigits", 123456789, "000\\-00\\-0000", "123-45-6789"},
    {"PhoneNumber", 5551234, "[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", "555-1234"},
    {"Grouping", 1234567, "#,##0", "1,234,567"},
    {"GroupingSmall", 123, "#,##0", "123"},
    {"GroupingZero", 0, "#,##0", "0"},
    {"ScalingByThousand", 1234567, "#,", "1235"},
    {"ScalingByMillion", 1234567, "0.0,,\"M\"", "1.2M"},
    {"GroupingAndScaling", 1234567890, "#,##0,", "1,234,568"},
    {"PercentRoundsDecimally", 0.0105, "0.0%", "1.1%"},
    {"PercentNegative", -0.25, "0%", "-25%"},
    {"ScientificSmall", 0.000123, "0.00E+00", "1.23E-04"},
    {"ScientificNegative", -12345.6789, "0.00E+00", "-1.23E+04"},
    {"ScientificZero", 0, "0.00E+00", "0.00E+00"},
    {"ScientificRoundsIntoNextPower", 9.999, "0.00E+00", "1.00E+01"},
    {"ScientificMinusSignOnly", 12345, "0.0E-0", "1.2E4"},
    {"ScientificMinusSignNegativeExponent", 0.012, "0.0E-0", "1.2E-2"},
    {"ScientificFourDecimals", 123.45, "0.0000E+00", "1.2345E+02"},
    {"EngineeringSmall", 0.00012345, "##0.0E+0", "123.5E-6"},
    {"EngineeringOne", 1, "##0.0E+0", "1.0E+0"},
    {"QuotedLiteral", 3, "0\" items\"", "3 items"},
    {"BackslashEscape", 3, "\\#0", "#3"},
    {"UnderscoreIsOneSpace", 3, "0_)", "3 "},
    {"FillIsDropped", 3, "**0", "3"},
    {"FillSpaceIsDropped", 3, "\"$\"* 0", "$3"},
    {"ColourIsDropped", 3, "[Red]0", "3"},
    {"NumberedColourIsDropped", 3, "[Color10]0.0", "3.0"},
    {"LocaleTagIsDropped", 3, "[$-409]0", "3"},
    {"CurrencyTagKeepsSymbol", 1234.5, "#,##0.00\\ [$€-407]", "1,234.50 €"},
    {"CurrencyTagBeforeNumber", 1234.5, "[$£-809]#,##0.00", "£1,234.50"},
    {"CurrencyTagWithoutLocale", 2, "[$ANG]\\ 0", "ANG 2"},
    {"DollarIsALiteral", -2, "$0.00", "-$2.00"},
    {"GeneralInsideSection", 1.25, "General\" kg\"", "1.25 kg"},
    {"GeneralInNegativeSection", -1.25, "0;(General)", "(1.25)"},
};
INSTANTIATE_TEST_SUITE_P(Number, FormatTest, testing::ValuesIn(kNumberRows), rowName);

// With two sections, a negative value uses the second section without a minus, and zero uses the
// first. A third section takes zero, and a fourth (text) section is ignored for numbers. A
// bracketed condition picks the section. A value that falls through keeps its minus: -5 gives
// "-5", and [<=-1]"low" gives "-low". A single unmet condition falls back to General (10.5). When
// neither of two conditions holds, the result is "########". An empty section shows "".
const FormatRow kSectionRows[] = {
    {"TwoSectionsPositive", 5, "0;(0)", "5"},
    {"TwoSectionsNegativeDropsMinus", -5, "0;(0)", "(5)"},
    {"TwoSectionsZeroUsesFirst", 0, "0.0;(0)", "0.0"},
    {"ThreeSectionsZero", 0, "0;(0);\"zero\"", "zero"},
    {"ThreeSectionsNegative", -2, "0;[Red]0;\"zero\"", "2"},
    {"FourSectionsNumberIgnoresText", -2, "0;-0;\"z\";\"text\"", "-2"},
    {"TextSectionLeavesOneForNumbers", -1.5, "0.0;@", "-1.5"},
    {"EmptyNegativeSection", -5, "0;", ""},
    {"SemicolonInsideQuotes", 5, "0\";\"", "5;"},
    {"ConditionFirstHolds", 1500, "[>999]#,\"K\";#", "2K"},
    {"ConditionFallsToSecond", 999, "[>999]#,\"K\";#", "999"},
    {"ConditionNegativeKeepsMinus", -5, "[>999]#,\"K\";#", "-5"},
    {"ConditionLessOrEqual", -1, "[<=-1]\"low\";0", "-low"},
    {"TwoConditionsThird", 50, "[<10]\"small\";[>100]\"big\";\"mid\"", "mid"},
    {"TwoConditionsSecond", 500, "[<10]\"small\";[>100]\"big\";\"mid\"", "big"},
    {"ConditionWithSpaces", 1, "[<   10]0\" Wow\"", "1 Wow"},
    {"ConditionNotEqual", 11, "[<>10]0\" Wow\"", "11 Wow"},
    {"SingleConditionUnmetIsGeneral", 10.5, "[<10]0\" Wow\"", "10.5"},
    {"TwoConditionsNeitherHolds", 5, "[>10]0;[<0]0", "########"},
    {"ColourBeforeCondition", -50, "[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General\\ ",
     "-50"},
    {"ColourBeforeConditionMiddle", 0,
     "[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General\\ ", "0"},
    {"EscapedAngleBrackets", 12345.6789, "[>=100000]0.000\\ \\<;[Red]0.000\\ \\>", "12345.679 >"},
    {"EscapedQuotesAndEntities", 12345.6789, R"([>=100000]0.000\ \";[Red]0.000\ \<\ \>\ \"\ \&\ \'\ )",
     "12345.679 < > \" & ' "},
    {"ConditionEquals", 50, "[Red][=50]General;[Blue]000", "50"},
    {"ConditionEqualsElse", 49, "[Red][=50]General;[Blue]000", "049"},
};
INSTANTIATE_TEST_SUITE_P(Section, FormatTest, testing::ValuesIn(kSectionRows), rowName);

// ?/? picks the closest fraction whose denominator fits the digit count: pi gives 3 1/7, 3 14/99
// and 3 16/113. Unused ? places become spaces, so a whole number blanks the fraction to an equal
// width ("2    "). A fixed denominator rounds the numerator: 0.3 × 8 = 2.4 gives 2/8, while 0.96 ×
// 10 = 9.6 rounds to 10/10 and carries into "1     ". Without #, the whole part stays inside the
// fraction: 1.75 gives 7/4.
const FormatRow kFractionRows[] = {
    {"Half", 1.5, "# ?/?", "1 1/2"},
    {"BestWithOneDigit", 0.3333, "# ?/?", " 1/3"},
    {"PiOneDigit", 3.14159265, "# ?/?", "3 1/7"},
    {"PiTwoDigits", 3.14159265, "# ?\?/??", "3 14/99"},
    {"PiThreeDigits", 3.14159265, "# ??\?/???", "3  16/113"},
    {"TwoDigitsPadding", 0.5, "# ?\?/??", "  1/2 "},
    {"WholeNumberBlanksFraction", 2, "# ?/?", "2    "},
    {"ZeroShowsZero", 0, "# ?/?", "0    "},
    {"RoundsUpToWhole", 2.99, "# ?/?", "3    "},
    {"Negative", -1.25, "# ?/?", "-1 1/4"},
    {"Improper", 1.75, "?/?", "7/4"},
    {"FixedEighths", 0.3, "# ?/8", " 2/8"},
    {"FixedSixteenths", 2.53, "# ?\?/16", "2  8/16"},
    {"FixedHundredths", 1.05, "# ?\?/100", "1  5/100"},
    {"FixedTenthsRoundsToWhole", 0.96, "# ?/10", "1     "},
    {"FixedHalvesImproper", 2.6, "?/2", "5/2"},
    {"LiteralAfterFraction", 1.5, "# ?/?\" in\"", "1 1/2 in"},
};
INSTANTIATE_TEST_SUITE_P(Fraction, FormatTest, testing::ValuesIn(kFractionRows), rowName);

// In the 1900 system, serial 1 is 1900-01-01, 0 is January 0, and 60 is the fictitious 29 February
// 1900. In the 1904 system, 0 is 1904-01-01, so the same serial falls four years and a day later
// (19-Oct-37 against 18-Oct-33). 2958465 is the last day, and anything past it or negative shows
// hashes. Rounding to the shown unit happens before the parts are split. m means minutes after h
// or before s, and month otherwise. [h] counts elapsed time: 1.5 days is 36:00.
const FormatRow kDateRows[] = {
    {"SerialOne", 1, "yyyy-mm-dd", "1900-01-01"},
    {"SerialZeroIsJanuaryZero", 0, "yyyy-mm-dd", "1900-01-00"},
    {"SerialSixtyIsFictitiousLeapDay", 60, "yyyy-mm-dd", "1900-02-29"},
    {"SerialFiftyNine", 59, "yyyy-mm-dd", "1900-02-28"},
    {"SerialSixtyOne", 61, "yyyy-mm-dd", "1900-03-01"},
    {"Serial1904Zero", 0, "yyyy-mm-dd", "1904-01-01", true},
    {"Serial1904Day", 1, "d mmmm yyyy", "2 January 1904", true},
    {"SameSerialBothSystems", 12345.6789, "d-mmm-yy", "19-Oct-37", true},
    {"LastDay", 2958465, "yyyy-mm-dd", "9999-12-31"},
    {"LastDay1904", 2957003, "yyyy-mm-dd", "9999-12-31", true},
    {"PastLastDay", 2958466, "yyyy-mm-dd", "########"},
    {"PastLastDay1904", 2957004, "yyyy-mm-dd", "########", true},
    {"LastSecondRoundsPastEnd", 2958465.999999999, "yyyy-mm-dd", "########"},
    {"NegativeDate", -1, "m/d/yy", "########"},
    {"NegativeTime", -0.5, "h:mm", "########"},
    {"TwoDigitYear", 36526, "yy", "00"},
    {"FourDigitYear", 36526, "yyyy", "2000"},
    {"SingleY", 36526, "y", "00"},
    {"ThreeY", 36526, "yyy", "2000"},
    {"Month", 36557, "m", "2"},
    {"MonthTwoDigits", 36557, "mm", "02"},
    {"MonthShort", 36557, "mmm", "Feb"},
    {"MonthLong", 36557, "mmmm", "February"},
    {"MonthLetter", 36557, "mmmmm", "F"},
    {"Day", 36530, "d", "5"},
    {"DayTwoDigits", 36530, "dd", "05"},
    {"WeekdayShort", 36530, "ddd", "Wed"},
    {"WeekdayLong", 36530, "dddd", "Wednesday"},
    {"WeekdayOfSerialOne", 1, "dddd", "Sunday"},
    {"WeekdayOfSerialZero", 0, "dddd", "Saturday"},
    {"WeekdayIn1904", 0, "dddd", "Friday", true},
    {"UpperCaseCodes", 36530.75, "DD/MM/YYYY HH:MM", "05/01/2000 18:00"},
    {"LongDateWithLocale", 36530, "[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", "Wednesday, January 05, 2000"},
    {"MonthNotMinuteAlone", 36530.5, "mm", "01"},
    {"MinuteAfterHour", 36530.5 + 7.0 / 1440, "h:mm", "12:07"},
    {"MinuteAfterHourThroughLiteral", 36530.5 + 7.0 / 1440, "h\" h \"m", "12 h 7"},
    {"MinuteBeforeSecond", 5.0 / 1440 + 9.0 / 86400, "m:ss", "5:09"},
    {"Midnight12Hour", 0.0, "h:mm AM/PM", "12:00 AM"},
    {"Noon12Hour", 0.5, "h:mm AM/PM", "12:00 PM"},
    {"LowerCaseAmPm", 0.75, "h:mm am/pm", "6:00 pm"},
    {"ShortAmPm", 0.25, "h A/P", "6 A"},
    {"ShortAmPmLower", 0.75, "hh a/p", "06 p"},
    {"TwoDigitHour", 0.25, "hh:mm", "06:00"},
    {"SecondsRound", 0.5 + 0.6 / 86400, "h:mm:ss", "12:00:01"},
    {"MinuteViewRoundsSecondsFirst", 0.5 - 0.4 / 86400, "h:mm", "12:00"},
    {"RoundingCarriesIntoNextDay", 36530.9999999, "d h:mm:ss", "6 0:00:00"},
    {"TenthsRound", 0.5 + 1.26 / 86400, "h:mm:ss.0", "12:00:01.3"},
    {"HundredthsRound", 0.5 + 1.256 / 86400, "h:mm:ss.00", "12:00:01.26"},
    {"Milliseconds", 0.5 + 1.2346 / 86400, "ss.000", "01.235"},
    {"ElapsedHours", 1.5, "[h]:mm", "36:00"},
    {"ElapsedMinutes", 1.5 / 24, "[mm]:ss", "90:00"},
    {"ElapsedSeconds", 100.0 / 86400, "[ss]", "100"},
    {"ElapsedHoursTwoDigits", 0.1, "[hh]:mm", "02:24"},
    {"DateWithTextSection", 36530, "m/d/yyyy;@", "1/5/2000"},
    {"DateWithCondition", 36530, "[<100000]yyyy;0", "2000"},
};
INSTANTIATE_TEST_SUITE_P(Date, FormatTest, testing::ValuesIn(kDateRows), rowName);

// Codes that are cut short or make no sense still give a text (and never crash).
const FormatRow kOddCodeRows[] = {
    {"UnclosedQuote", 5, "0\" kg", "5 kg"},
    {"UnclosedBracket", 5, "0[Red", "5"},
    {"TrailingBackslash", 5, "0\\", "5"},
    {"TrailingUnderscore", 5, "0_", "5"},
    {"EscapedMultibyte", 5, "0\\€", "5€"},
    {"UnderscoreMultibyte", 5, "0_€", "5 "},
    {"OnlyLiterals", 5, "\"n/a\"", "n/a"},
    {"SlashWithoutDenominator", 1.5, "0/", "2/"},
    {"ExponentWithoutDigits", 12345, "0E+", "1E+4"},
    {"FractionOfHugeNumber", 1e300, "# ?/?",
     "1"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000    "},
    {"ImproperFractionOfHugeNumber", 1e20, "?/2", "200000000000000000000/2"},
    {"TooLongFixedDenominator", 0.5, "?/12345678901234567890", "500000000/999999999"},
    {"ManyDenominatorDigits", 0.1, "?/????????????????????", "1/10                  "},
    {"ManyPercents", 1, "0%%%", "1000000%%%"},
    {"ManyDecimals", 1.0 / 3, "0.00000000000000000000", "0.33333333333333300000"},
    {"FiveSections", 0, "0;0;\"zero\";@;\"extra\"", "zero"},
};
INSTANTIATE_TEST_SUITE_P(OddCode, FormatTest, testing::ValuesIn(kOddCodeRows), rowName);

// Non-finite values give #NUM! under any code, date codes included, not only under General.
TEST(FormatNumber, NonFiniteValuesAreErrors)
{
    EXPECT_EQ(xls::formatNumber(std::nan(""), "0.00", false), "#NUM!");
    EXPECT_EQ(xls::formatNumber(HUGE_VAL, "yyyy", false), "#NUM!");
}

// An empty code counts as General, and the keyword matches regardless of case.
TEST(FormatNumber, EmptyCodeIsGeneral)
{
    EXPECT_EQ(xls::formatNumber(1.5, "", false), "1.5");
    EXPECT_EQ(xls::formatNumber(1.5, "General", false), "1.5");
    EXPECT_EQ(xls::formatNumber(1.5, "GENERAL", false), "1.5");
}

// A text cell, the format code applied to it and the text expected.
struct TextRow {
    const char *name;
    const char *text;
    const char *code;
    const char *expected;
};

std::ostream &operator<<(std::ostream &os, const TextRow &r)
{
    return os << r.name;
}

class TextTest : public testing::TestWithParam<TextRow> {};

TEST_P(TextTest, Displays)
{
    // Only the text side of a code can change a string; number sections never reformat it.
    EXPECT_EQ(xls::formatText(GetParam().text, GetParam().code), GetParam().expected);
}

// A code with no @ and no text section leaves the text unchanged. With four sections, the fourth
// is used: @ becomes the text, and a section without @ shows its literal alone. With two sections,
// a second section containing @ serves text ("abc!"), while three sections without @ leave the
// text as it is. _( and _) give single spaces, so the accounting code shows " abc ".
const TextRow kTextRows[] = {
    {"GeneralLeavesText", "abc", "General", "abc"},
    {"NumberCodeLeavesText", "abc", "0.00", "abc"},
    {"AtAlone", "abc", "@", "abc"},
    {"AtWithLiterals", "abc", "\"<\"@\">\"", "<abc>"},
    {"FourthSection", "abc", "0;-0;0;\"text: \"@", "text: abc"},
    {"FourthSectionWithoutAt", "abc", "0;-0;0;\"n/a\"", "n/a"},
    {"TwoSectionsWithAt", "abc", "0.0;[Red]@\"!\"", "abc!"},
    {"ThreeSectionsWithoutAt", "abc", "0;-0;\"z\"", "abc"},
    {"AccountingTextSection", "abc", R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))", " abc "},
    {"FourthSectionGeneral", "foo", "[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General\\ ",
     "foo "},
};

// The Numfmt prefix is also used by GeneralTest; the suite names differ, so the test names do not
// clash.
INSTANTIATE_TEST_SUITE_P(Numfmt, TextTest, testing::ValuesIn(kTextRows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
