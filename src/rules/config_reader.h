// Reading "config.ini" back: the file's lines, and which settings a line carries. The keys are
// found anywhere in a line, case-sensitively, and a value runs from the key to the line's end.
#pragma once

#include "os/codepage.h"
#include "os/errors.h"
#include "os/readfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace config_reader {

// The file's bytes decoded (a byte-order mark wins over the code page) and split into lines.
QStringList linesOf(const QByteArray &bytes, os::CodePage codePage);

// The largest file read: a composed configuration is at most 18 lines, a few kilobytes even
// with the longest folder paths, so anything near this size is no configuration at all.
constexpr qint64 maxFileSize = 1 << 20;

// The error the loading raises when os::readRegularFile refuses the file: it names the file's
// full path, from the working folder for a relative name, and the reason.
EFOpenError openError(const QString &fileName, const os::ReadFileError &error);

// The text after the key's first occurrence up to the end of the line, unchanged; nothing when
// the line does not contain the key.
std::optional<QString> valueAfter(const QString &line, QStringView key);

// The value of an "instrCount=" line.
std::optional<QString> countValue(const QString &line);

enum class Setting {
    AutoresNo,
    AutoresYes,
    AutoresBoth,
    Prefix,
    Extension,
    Cycle,
    Source,
    DatSource,
    GridDest,
    ResolvDest,
    InfoToLis,
    InfoToLisTick,
    InfoToLisPrefix,
    LanguageUk,
    LanguageFr,
    LanguageNl,
};

struct SettingHit {
    Setting setting;
    QString value; // empty for the settings that only select or tick
};

// Every setting the line carries, in the order in which they are applied. "Prefix=" inside
// "InfoToLisPrefix=" and "Source=" inside "DAT_Source=" do not count.
std::vector<SettingHit> settingsOf(const QString &line);

// For instrument 1 to 3: the line from its twelfth character on when it begins with
// "traVision" and the instrument's digit, whatever the eleventh character is.
std::optional<QString> traceValue(const QString &line, int instrument);

} // namespace config_reader
