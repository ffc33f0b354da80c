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

namespace config_reader {

// The file's bytes decoded (a byte-order mark wins over the code page) and split into lines.
QStringList linesOf(const QByteArray &bytes, os::CodePage codePage);

// The largest file read: a composed configuration is at most 18 lines, a few kilobytes even
// with the longest folder paths, so anything near this size is no configuration at all.
constexpr qint64 maxFileSize = 1 << 20;

// The error the loading raises when os::readRegularFile refuses the file: it names the file's
// full path, from the working folder for a relative name, and the reason.
EFOpenError openError(const QString &fileName, const os::ReadFileError &error);

// The key of the count line, and the value of such a line.
constexpr QStringView countKey = u"instrCount=";
std::optional<QString> countValue(const QString &line);

// How the loading finds one setting in a line.
struct KeyRule {
    QStringView key;
    // A longer key that ends in this one: a line holding it anywhere never gives this setting.
    QStringView unlessLineHolds = {};
    // False for a key that only selects or ticks: its value is then empty.
    bool takesValue = true;
};

// The setting's value when the line carries it, from the key's first occurrence to the line's
// end, unchanged; nothing when it does not.
std::optional<QString> settingValue(const QString &line, const KeyRule &rule);

// The key a trace line of instrument 1 to 3 is composed with: "traVision1=" and so on.
QString traceKey(int instrument);

// For instrument 1 to 3: the line from its twelfth character on when it begins with
// "traVision" and the instrument's digit, whatever the eleventh character is.
std::optional<QString> traceValue(const QString &line, int instrument);

} // namespace config_reader
