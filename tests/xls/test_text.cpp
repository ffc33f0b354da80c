// Decoding of BIFF8 strings to UTF-8: UTF-16LE and one-byte (Latin-1) characters, including
// runs that cross the converters' eight-byte ASCII blocks and surrogates in every position.
#include "xls/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Encodes each UTF-16 code unit low byte first. A character above U+FFFF arrives as two units, so
// lone surrogates can be written by passing single char16_t values.
std::vector<uint8_t> utf16le(const std::u16string &s)
{
    std::vector<uint8_t> out;
    for (char16_t c : s) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

std::vector<uint8_t> bytesOf(const std::string &s)
{
    // One-byte rows take their bytes as they stand, with no encoding step.
    return std::vector<uint8_t>(s.begin(), s.end());
}

struct DecodeRow {
    const char *name;
    bool wide; // UTF-16LE, else one byte per character
    std::vector<uint8_t> bytes;
    std::string expected;
};

// Lets gtest print a row by its name instead of dumping its bytes.
std::ostream &operator<<(std::ostream &os, const DecodeRow &r)
{
    return os << r.name;
}

class DecodeTest : public testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeTest, GivesUtf8)
{
    const DecodeRow &r = GetParam();
    // The returning form and the appending form must give the same UTF-8; the prefix shows that
    // appending keeps what the string already holds.
    EXPECT_EQ(r.wide ? xls::utf16leToUtf8(r.bytes) : xls::latin1ToUtf8(r.bytes), r.expected);
    std::string appended = "prefix|";
    if (r.wide)
        xls::appendUtf16le(appended, r.bytes);
    else
        xls::appendLatin1(appended, r.bytes);
    EXPECT_EQ(appended, "prefix|" + r.expected);
}

// Literals are split after hex escapes, because an escape would otherwise swallow following
// hex-digit letters, such as the a of "ais". Lone surrogates are expected as U+FFFD (EF BF BD),
// and NUL decodes as an ordinary character rather than an end.
const DecodeRow kDecodeRows[] = {
    {"Utf16Empty", true, utf16le(u""), ""},
    {"Utf16ShortAscii", true, utf16le(u"abc"), "abc"},
    {"Utf16FourAscii", true, utf16le(u"abcd"), "abcd"},
    {"Utf16NineAscii", true, utf16le(u"abcdefghi"), "abcdefghi"},
    {"Utf16AccentInsideBlock", true, utf16le(u"Texte fran\u00e7ais 12345"),
     "Texte fran\xC3\xA7"
     "ais 12345"},
    {"Utf16AccentFirst", true, utf16le(u"\u00e9tat"), "\xC3\xA9tat"},
    {"Utf16AccentLast", true, utf16le(u"caf\u00e9"), "caf\xC3\xA9"},
    {"Utf16HighByteOnlyAboveAscii", true, utf16le(u"ab\u0100cdefg"),
     "ab\xC4\x80"
     "cdefg"},
    {"Utf16ThreeByte", true, utf16le(u"1 \u20ac each"), "1 \xE2\x82\xAC each"},
    {"Utf16SurrogatePair", true, utf16le(u"x\U0001F600y"), "x\xF0\x9F\x98\x80y"},
    {"Utf16PairAfterBlock", true, utf16le(u"abcd\U0001F600"), "abcd\xF0\x9F\x98\x80"},
    {"Utf16LoneHighAtEnd", true, utf16le(std::u16string(u"ab") + char16_t(0xD83D)), "ab\xEF\xBF\xBD"},
    {"Utf16LoneHighBeforeLetter", true, utf16le(std::u16string(1, char16_t(0xD83D)) + u"abcd"),
     "\xEF\xBF\xBD"
     "abcd"},
    {"Utf16LoneLow", true, utf16le(std::u16string(u"a") + char16_t(0xDE00) + u"b"),
     "a\xEF\xBF\xBD"
     "b"},
    {"Utf16Nul", true, utf16le(std::u16string(u"a\0b", 3)), std::string("a\0b", 3)},
    {"Latin1Empty", false, bytesOf(""), ""},
    {"Latin1Ascii", false, bytesOf("English text number 12345"), "English text number 12345"},
    {"Latin1EightAscii", false, bytesOf("abcdefgh"), "abcdefgh"},
    {"Latin1HighInFirstBlock", false,
     bytesOf("fran\xE7"
             "ais"),
     "fran\xC3\xA7"
     "ais"},
    {"Latin1HighAfterBlocks", false, bytesOf("abcdefghijklmnop\xFF"), "abcdefghijklmnop\xC3\xBF"},
    {"Latin1HighRun", false, bytesOf("\xE9\xE8\xEA"), "\xC3\xA9\xC3\xA8\xC3\xAA"},
    {"Latin1HighBetweenBlocks", false,
     bytesOf("abcdefgh\xA0"
             "abcdefgh"),
     "abcdefgh\xC2\xA0"
     "abcdefgh"},
    {"Latin1Nul", false, bytesOf(std::string("a\0b", 3)), std::string("a\0b", 3)},
};

// The row names become the test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Text, DecodeTest, testing::ValuesIn(kDecodeRows),
                         [](const auto &info) { return std::string(info.param.name); });

// Five bytes hold two whole code units; the fifth byte is dropped without any replacement
// character.
TEST(Utf16, OddTrailingByteIsDropped)
{
    const std::vector<uint8_t> bytes = {'a', 0, 'b', 0, 'c'};
    EXPECT_EQ(xls::utf16leToUtf8(bytes), "ab");
}

} // namespace
