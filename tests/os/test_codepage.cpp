// Encoding and decoding of "config.ini" in both code pages, and the splitting into lines.
#include "os/codepage.h"

#include <gtest/gtest.h>

namespace {

using os::CodePage;

// fromUtf16 without a size reads up to the first zero unit, so the rows cannot hold a NUL;
// NulBytesStayInTheText builds its text by hand.
QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

// One row: the text, the code page to encode it in, and the exact bytes expected. name becomes the
// test's name.
struct Encoding {
    const char *name;
    const char16_t *text;
    CodePage codePage;
    QByteArray bytes;
};

class EncodeText : public ::testing::TestWithParam<Encoding> {};

TEST_P(EncodeText, GivesTheBytes)
{
    // Both sides are compared as spaced hex, so a failure shows which byte differs.
    EXPECT_EQ(os::encodeText(text(GetParam().text), GetParam().codePage).toHex(' '),
              GetParam().bytes.toHex(' '));
}

// The rows show that UTF-8 output starts with the mark unless the text is empty, which gives zero
// bytes. Under Windows-1252, a letter with no byte becomes a look-alike if one exists (ő to o, Ł
// to L) and "?" otherwise. A character beyond the BMP gives a single "?" even though it takes two
// UTF-16 units, and so does a lone surrogate. C1 controls keep their own byte values.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeText,
    ::testing::Values(
        Encoding{"Utf8WithMark", u"[Main]\r\nSource=C:\\Caf\u00e9\r\n", CodePage::Utf8,
                 QByteArray("\xEF\xBB\xBF[Main]\r\nSource=C:\\Caf\xC3\xA9\r\n")},
        Encoding{"Utf8KeepsEveryLetter", u"\u4e2d\u0151\u20ac\U0001F600", CodePage::Utf8,
                 QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\xC5\x91\xE2\x82\xAC\xF0\x9F\x98\x80")},
        Encoding{"Utf8EmptyIsZeroBytes", u"", CodePage::Utf8, QByteArray()},
        Encoding{"Ansi1252EmptyIsZeroBytes", u"", CodePage::Windows1252, QByteArray()},
        Encoding{"Ansi1252Ascii", u"[Main]\r\nCycle=30\r\n", CodePage::Windows1252,
                 QByteArray("[Main]\r\nCycle=30\r\n")},
        Encoding{"Ansi1252Latin1", u"\u00e9\u00e8\u00ff\u00a0", CodePage::Windows1252,
                 QByteArray("\xE9\xE8\xFF\xA0")},
        Encoding{"Ansi1252Euro", u"\u20ac", CodePage::Windows1252, QByteArray("\x80")},
        Encoding{"Ansi1252QuotesAndDashes", u"\u201c\u201d\u2013\u2014\u0160\u0178", CodePage::Windows1252,
                 QByteArray("\x93\x94\x96\x97\x8A\x9F")},
        Encoding{"Ansi1252LookAlike", u"Pet\u0151fi", CodePage::Windows1252, QByteArray("Petofi")},
        Encoding{"Ansi1252LookAlikeWithoutDecomposition", u"\u0141\u00f3d\u017a", CodePage::Windows1252,
                 QByteArray("L\xF3"
                            "dz")},
        Encoding{"Ansi1252NoLookAlike", u"C:\\\u4e2d\u6587", CodePage::Windows1252, QByteArray("C:\\??")},
        Encoding{"Ansi1252BeyondBmpIsOneMark", u"a\U0001F600b", CodePage::Windows1252, QByteArray("a?b")},
        Encoding{"Ansi1252LoneSurrogate",
                 u"a\xd800"
                 "b",
                 CodePage::Windows1252, QByteArray("a?b")},
        Encoding{"Ansi1252C1ControlStaysItself", u"\u0081\u009d", CodePage::Windows1252,
                 QByteArray("\x81\x9D")}),
    [](const auto &info) { return std::string(info.param.name); });

// One row: the bytes, the code page assumed when they carry no mark, and the text expected.
struct Decoding {
    const char *name;
    QByteArray bytes;
    CodePage codePage;
    const char16_t *text;
};

class DecodeText : public ::testing::TestWithParam<Decoding> {};

TEST_P(DecodeText, GivesTheText)
{
    EXPECT_EQ(os::decodeText(GetParam().bytes, GetParam().codePage), text(GetParam().text));
}

// A mark at the start overrides the code page passed in. The UTF-8 mark decodes as UTF-8 even
// under Windows-1252, and the two UTF-16 marks choose the byte order. A stray last byte in UTF-16
// becomes U+FFFD. Without a mark, Windows-1252 maps each byte to one character, and its five
// undefined bytes come out as C1 controls.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeText,
    ::testing::Values(
        Decoding{"Utf8MarkUnder1252",
                 QByteArray("\xEF\xBB\xBF"
                            "Caf\xC3\xA9"),
                 CodePage::Windows1252, u"Caf\u00e9"},
        Decoding{"Utf8MarkUnderUtf8",
                 QByteArray("\xEF\xBB\xBF"
                            "Caf\xC3\xA9"),
                 CodePage::Utf8, u"Caf\u00e9"},
        Decoding{"Utf16LittleEndianMark",
                 QByteArray("\xFF\xFE"
                            "a\0\xe9\0",
                            6),
                 CodePage::Windows1252, u"a\u00e9"},
        Decoding{"Utf16BigEndianMark", QByteArray("\xFE\xFF\0a\x20\xac", 6), CodePage::Utf8, u"a\u20ac"},
        Decoding{"Utf16OddLengthEndsInReplacement",
                 QByteArray("\xFF\xFE"
                            "a\0b",
                            5),
                 CodePage::Windows1252, u"a\ufffd"},
        Decoding{"MarkOnlyIsEmpty", QByteArray("\xEF\xBB\xBF"), CodePage::Windows1252, u""},
        Decoding{"Utf8WithoutMarkUnder1252IsMojibake", QByteArray("Caf\xC3\xA9"), CodePage::Windows1252,
                 u"Caf\u00c3\u00a9"},
        Decoding{"Utf8WithoutMarkUnderUtf8", QByteArray("Caf\xC3\xA9"), CodePage::Utf8, u"Caf\u00e9"},
        Decoding{"InvalidUtf8IsReplaced", QByteArray("a\xE9z"), CodePage::Utf8, u"a\ufffdz"},
        Decoding{"Ansi1252HighBytes", QByteArray("\x80\x93\x94\x9F\xE9\xFF"), CodePage::Windows1252,
                 u"\u20ac\u201c\u201d\u0178\u00e9\u00ff"},
        Decoding{"Ansi1252UndefinedBytesAreC1", QByteArray("\x81\x8D\x8F\x90\x9D"), CodePage::Windows1252,
                 u"\u0081\u008d\u008f\u0090\u009d"},
        Decoding{"EmptyIsEmpty", QByteArray(), CodePage::Utf8, u""}),
    [](const auto &info) { return std::string(info.param.name); });

// A NUL byte is kept as a character rather than ending the text.
TEST(DecodeText, NulBytesStayInTheText)
{
    EXPECT_EQ(os::decodeText(QByteArray("a\0b", 3), CodePage::Windows1252),
              QString(QStringLiteral("a") + QChar(u'\0') + u'b'));
}

// The loop covers bytes 1 to 255 and skips 0. A decoded size of 255 shows that each byte became
// exactly one UTF-16 unit. Encoding gives back the same bytes, so no byte is lost or merged,
// including the undefined ones.
TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString decoded = os::decodeText(all, CodePage::Windows1252);
    ASSERT_EQ(decoded.size(), 255);
    EXPECT_EQ(os::encodeText(decoded, CodePage::Windows1252), all);
}

// The text is encoded as UTF-8, which adds the mark, and decoded under Windows-1252. The mark
// alone makes the decoder read UTF-8, so characters beyond the BMP survive.
TEST(Utf8, TextRoundTripsThroughTheMark)
{
    const QString original = text(u"[Main]\r\nGridDest=/srv/\u4e2d\u0151\U0001F600\r\n");
    EXPECT_EQ(os::decodeText(os::encodeText(original, CodePage::Utf8), CodePage::Windows1252), original);
}

class SystemCodePage : public ::testing::Test {
protected:
    // The system code page is a setting that stays in place after the test, so it is put back to
    // Utf8 and later tests find it as the locale gives it.
    void TearDown() override { os::setSystemCodePage(CodePage::Utf8); }
};

TEST_F(SystemCodePage, FollowsTheLocaleOfTheTestsAndCanBeFixed)
{
    // The test entry pins LC_ALL=C.UTF-8.
    EXPECT_EQ(os::systemCodePage(), CodePage::Utf8);
    // After this call, systemCodePage answers what was set, not what the locale says.
    os::setSystemCodePage(CodePage::Windows1252);
    EXPECT_EQ(os::systemCodePage(), CodePage::Windows1252);
}

// One row: the text and the lines splitLines should give for it.
struct Lines {
    const char *name;
    const char16_t *text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<Lines> {};

TEST_P(SplitLines, BreaksAtEveryLineEnd)
{
    EXPECT_EQ(os::splitLines(text(GetParam().text)), GetParam().lines);
}

// The rows show that CR LF is one break, while a lone CR or LF is a break of its own, so LF then
// CR makes two. A final break adds no empty line, empty text gives no lines, and spaces are kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitLines,
    ::testing::Values(
        Lines{"Empty", u"", {}}, Lines{"OneLineWithBreak", u"a\r\n", {"a"}},
        Lines{"OneLineWithoutBreak", u"a", {"a"}}, Lines{"MixedBreaks", u"a\rb\nc", {"a", "b", "c"}},
        Lines{"TwoEmptyLines", u"\n\n", {"", ""}}, Lines{"LfCrIsTwoBreaks", u"a\n\rb", {"a", "", "b"}},
        Lines{"CrCrLf", u"a\r\r\nb", {"a", "", "b"}}, Lines{"LoneCrAtEnd", u"a\r", {"a"}},
        Lines{"BlanksKept", u" a \r\n\r\n b", {" a ", "", " b"}},
        Lines{"Composed", u"[Main]\r\nAutores=NO\r\nCycle=\r\n", {"[Main]", "Autores=NO", "Cycle="}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
