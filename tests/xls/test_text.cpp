// Decoding of BIFF8 strings to UTF-8: UTF-16LE and one-byte (Latin-1) characters, including
// runs that cross the converters' eight-byte ASCII blocks and surrogates in every position.
#include "xls/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> utf16le(const std::u16string &s)
{
    std::vector<uint8_t> out;
    for (char16_t c : s) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

struct Utf16Row {
    const char *name;
    std::u16string units;
    std::string expected;
};

std::ostream &operator<<(std::ostream &os, const Utf16Row &r) { return os << r.name; }

class Utf16Test : public testing::TestWithParam<Utf16Row> {};

TEST_P(Utf16Test, DecodesToUtf8)
{
    const std::vector<uint8_t> bytes = utf16le(GetParam().units);
    EXPECT_EQ(xls::utf16leToUtf8(bytes), GetParam().expected);
    std::string appended = "prefix|";
    xls::appendUtf16le(appended, bytes);
    EXPECT_EQ(appended, "prefix|" + GetParam().expected);
}

const Utf16Row kUtf16Rows[] = {
    {"Empty", u"", ""},
    {"ShortAscii", u"abc", "abc"},
    {"FourAscii", u"abcd", "abcd"},
    {"NineAscii", u"abcdefghi", "abcdefghi"},
    {"AccentInsideBlock", u"Texte fran\u00e7ais 12345", "Texte fran\xC3\xA7" "ais 12345"},
    {"AccentFirst", u"\u00e9tat", "\xC3\xA9tat"},
    {"AccentLast", u"caf\u00e9", "caf\xC3\xA9"},
    {"HighByteOnlyAboveAscii", u"ab\u0100cdefg", "ab\xC4\x80" "cdefg"},
    {"ThreeByte", u"1 \u20ac each", "1 \xE2\x82\xAC each"},
    {"SurrogatePair", u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
    {"PairAfterBlock", u"abcd\U0001F600", "abcd\xF0\x9F\x98\x80"},
    {"LoneHighAtEnd", std::u16string(u"ab") + char16_t(0xD83D), "ab\xEF\xBF\xBD"},
    {"LoneHighBeforeLetter", std::u16string(1, char16_t(0xD83D)) + u"abcd", "\xEF\xBF\xBD" "abcd"},
    {"LoneLow", std::u16string(u"a") + char16_t(0xDE00) + u"b", "a\xEF\xBF\xBD" "b"},
    {"Nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Text, Utf16Test, testing::ValuesIn(kUtf16Rows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Utf16, OddTrailingByteIsDropped)
{
    const std::vector<uint8_t> bytes = {'a', 0, 'b', 0, 'c'};
    EXPECT_EQ(xls::utf16leToUtf8(bytes), "ab");
}

struct Latin1Row {
    const char *name;
    std::string bytes;
    std::string expected;
};

std::ostream &operator<<(std::ostream &os, const Latin1Row &r) { return os << r.name; }

class Latin1Test : public testing::TestWithParam<Latin1Row> {};

TEST_P(Latin1Test, WidensToUtf8)
{
    const std::vector<uint8_t> bytes(GetParam().bytes.begin(), GetParam().bytes.end());
    EXPECT_EQ(xls::latin1ToUtf8(bytes), GetParam().expected);
    std::string appended = "prefix|";
    xls::appendLatin1(appended, bytes);
    EXPECT_EQ(appended, "prefix|" + GetParam().expected);
}

const Latin1Row kLatin1Rows[] = {
    {"Empty", "", ""},
    {"Ascii", "English text number 12345", "English text number 12345"},
    {"EightAscii", "abcdefgh", "abcdefgh"},
    {"HighInFirstBlock", "fran\xE7" "ais", "fran\xC3\xA7" "ais"},
    {"HighAfterBlocks", "abcdefghijklmnop\xFF", "abcdefghijklmnop\xC3\xBF"},
    {"HighRun", "\xE9\xE8\xEA", "\xC3\xA9\xC3\xA8\xC3\xAA"},
    {"HighBetweenBlocks", "abcdefgh\xA0" "abcdefgh", "abcdefgh\xC2\xA0" "abcdefgh"},
    {"Nul", std::string("a\0b", 3), std::string("a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Text, Latin1Test, testing::ValuesIn(kLatin1Rows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
