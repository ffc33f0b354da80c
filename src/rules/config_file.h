// The bytes of "config.ini": the memo's text in the code page that stands in for the
// system's ANSI one; the loading decodes with os::systemCodePage() to match.
#pragma once

#include <QByteArray>
#include <QString>

// The file's name, always relative: it lives in the working folder.
QString configFileName();

// The whole text as the file holds it: UTF-8 after EF BB BF, or Windows-1252 with
// look-alikes and "?" for what it cannot hold; the empty text gives zero bytes.
QByteArray configFileBytes(const QString &memoText);
