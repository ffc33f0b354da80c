// The code page of "config.ini". Linux has no ANSI code page, so the character set of the
// user's locale picks the stand-in: UTF-8 (written with a byte-order mark) or Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace os {

enum class CodePage { Utf8, Windows1252 };

// Chosen once, at the first call, from nl_langinfo(CODESET) after setlocale(LC_CTYPE, ""):
// a UTF-8 character set gives Utf8, anything else Windows1252.
CodePage systemCodePage();

// Fixes the answer of systemCodePage() instead of the locale, so that tests can run both code
// pages in one process.
void setSystemCodePage(CodePage codePage);

// Utf8: EF BB BF, then the text in UTF-8. Windows1252: no mark; a character outside the code
// page becomes its unaccented look-alike where one exists and "?" otherwise, silently.
// The empty text gives zero bytes in both, so an emptied memo saves as an empty file.
QByteArray encodeText(const QString &text, CodePage codePage);

// A byte-order mark (EF BB BF, then FF FE, then FE FF) selects UTF-8, UTF-16LE or UTF-16BE and
// is dropped. Without one the bytes are read in the code page: every Windows-1252 byte maps to
// a character (the five undefined ones to the C1 control of the same value); invalid UTF-8
// becomes U+FFFD.
QString decodeText(const QByteArray &bytes, CodePage codePage);

// Lines end at CR LF, a lone CR or a lone LF; the break is not part of the line, and the text
// after the last break is a line only when it is not empty.
QStringList splitLines(const QString &text);

} // namespace os
