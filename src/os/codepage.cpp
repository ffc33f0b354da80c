// Code page choice, encoding and decoding of "config.ini". Windows-1252 is done with our own
// table so that the result does not depend on the transliteration tables of the locale.
#include "os/codepage.h"

#include <QStringDecoder>
#include <array>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <optional>

namespace {

// Bytes 0x80 to 0x9F; the undefined ones keep the C1 control of their value, as Windows does.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Look-alikes for letters that have no decomposition to an unaccented base letter.
struct LookAlike {
    char32_t character;
    char byte;
};
// clang-format off
constexpr std::array<LookAlike, 14> lookAlikes = {{
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0141, 'L'}, {0x0142, 'l'},
    {0x0166, 'T'}, {0x0167, 't'}, {0x0180, 'b'}, {0x0197, 'I'}, {0x01B5, 'Z'}, {0x01B6, 'z'}, {0x2212, '-'},
}};
// clang-format on

std::optional<char> toWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < windows1252High.size(); ++i) {
        if (windows1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The base letter of a decomposition whose other parts are only combining marks ("ő" gives
// "o"), or a fixed look-alike; nothing for a character that has neither.
std::optional<char> lookAlike(char32_t c)
{
    for (const LookAlike &entry : lookAlikes) {
        if (entry.character == c)
            return entry.byte;
    }
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    const QList<uint> parts = decomposed.toUcs4();
    if (parts.isEmpty() || parts.front() == c)
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (QChar::category(parts[i]) != QChar::Mark_NonSpacing)
            return std::nullopt;
    }
    return toWindows1252(parts.front());
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so a character beyond the BMP gives one "?", not two; a lone surrogate
    // has no place in the code page and gives "?" too.
    for (const uint c : text.toUcs4()) {
        if (const std::optional<char> byte = toWindows1252(c))
            bytes += *byte;
        else
            bytes += lookAlike(c).value_or('?');
    }
    return bytes;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? windows1252High[value - 0x80] : char16_t{value});
    }
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<os::CodePage> &chosenCodePage()
{
    static std::optional<os::CodePage> codePage;
    return codePage;
}

os::CodePage codePageOfLocale()
{
    std::setlocale(LC_CTYPE, "");
    const char *codeset = ::nl_langinfo(CODESET);
    const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? os::CodePage::Utf8 : os::CodePage::Windows1252;
}

} // namespace

namespace os {

CodePage systemCodePage()
{
    if (const std::optional<CodePage> codePage = chosenCodePage())
        return *codePage;
    static const CodePage codePage = codePageOfLocale();
    return codePage;
}

void setSystemCodePage(CodePage codePage)
{
    chosenCodePage() = codePage;
}

QByteArray encodeText(const QString &text, CodePage codePage)
{
    if (text.isEmpty())
        return {};
    if (codePage == CodePage::Windows1252)
        return encodeWindows1252(text);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString decodeText(const QByteArray &bytes, CodePage codePage)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, view.sliced(3));
    if (view.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, view.sliced(2));
    if (codePage == CodePage::Windows1252)
        return decodeWindows1252(view);
    return decodeWith(QStringConverter::Utf8, view);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

} // namespace os
