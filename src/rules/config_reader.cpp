// Reading "config.ini" back: raw bytes to lines, the key search over one line, and the
// wording of a refused file.
#include "rules/config_reader.h"

#include <QFileInfo>
#include <cstring>

namespace config_reader {

namespace {

QString reasonFor(const os::ReadFileError &error)
{
    switch (error.kind()) {
    case os::ReadFileError::Kind::NotRegular: return QStringLiteral("Not a regular file");
    case os::ReadFileError::Kind::TooLarge:
        // Shifting by 20 gives whole MiB, so a limit of 8388608 bytes reads as 8 and any remainder
        // below 1 MiB is dropped.
        return QStringLiteral("File larger than %1 MiB").arg(maxFileSize >> 20);
    case os::ReadFileError::Kind::System: break;
    }
    // System errors fall through to the C library's text for their error number.
    return QString::fromLocal8Bit(std::strerror(error.systemError()));
}

std::optional<QString> valueAfter(const QString &line, QStringView key)
{
    // The key may stand anywhere in the line, and its first occurrence counts: key "a=" in "xa=5
    // a=6" gives "5 a=6".
    const qsizetype at = line.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return line.mid(at + key.size());
}

} // namespace

QStringList linesOf(const QByteArray &bytes, os::CodePage codePage)
{
    return os::splitLines(os::decodeText(bytes, codePage));
}

EFOpenError openError(const QString &fileName, const os::ReadFileError &error)
{
    return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QFileInfo(fileName).absoluteFilePath(), reasonFor(error)));
}

std::optional<QString> countValue(const QString &line)
{
    return valueAfter(line, countKey);
}

std::optional<QString> settingValue(const QString &line, const KeyRule &rule)
{
    const std::optional<QString> value = valueAfter(line, rule.key);
    // A line that holds the rule's excluding text gives no value even when the key matches; a rule
    // that takes no value gives an empty string to mark the key as present.
    if (!value || (!rule.unlessLineHolds.isEmpty() && line.contains(rule.unlessLineHolds, Qt::CaseSensitive)))
        return std::nullopt;
    return rule.takesValue ? *value : QString();
}

QString traceKey(int instrument)
{
    return QStringLiteral("traVision%1=").arg(instrument);
}

std::optional<QString> traceValue(const QString &line, int instrument)
{
    // Only instruments 1 to 3 match, and the digit after the nine-character prefix must be the
    // instrument's: instrument 2 and "traVision2=abc" give "abc".
    if (instrument < 1 || instrument > 3 || line.size() < 10
        || !line.startsWith(u"traVision", Qt::CaseSensitive) || line.at(9) != QChar(u'0' + instrument))
        return std::nullopt;
    return line.mid(11);
}

} // namespace config_reader
