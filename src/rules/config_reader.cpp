// Reading "config.ini" back: raw bytes to lines, the key search over one line, and the
// wording of a refused file.
#include "rules/config_reader.h"

#include <QFileInfo>
#include <array>
#include <cstring>

namespace config_reader {

namespace {

QString reasonFor(const os::ReadFileError &error)
{
    switch (error.kind()) {
    case os::ReadFileError::Kind::NotRegular:
        return QStringLiteral("Not a regular file");
    case os::ReadFileError::Kind::TooLarge:
        return QStringLiteral("File larger than %1 MiB").arg(maxFileSize >> 20);
    case os::ReadFileError::Kind::System:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error.systemError()));
}

struct Rule {
    Setting setting;
    QStringView key;
    QStringView unlessLineHolds; // the longer key that ends in this one
    bool takesValue;
};

// The tests of one line, in the order they are applied.
constexpr std::array<Rule, 16> rules = {{
    {Setting::AutoresNo, u"Autores=NO", {}, false},
    {Setting::AutoresYes, u"Autores=YES", {}, false},
    {Setting::AutoresBoth, u"Autores=BOTH", {}, false},
    {Setting::Prefix, u"Prefix=", u"InfoToLisPrefix=", true},
    {Setting::Extension, u"Extension=", {}, true},
    {Setting::Cycle, u"Cycle=", {}, true},
    {Setting::Source, u"Source=", u"DAT_Source=", true},
    {Setting::DatSource, u"DAT_Source=", {}, true},
    {Setting::GridDest, u"GridDest=", {}, true},
    {Setting::ResolvDest, u"ResolvDest=", {}, true},
    {Setting::InfoToLis, u"InfoToLis=", {}, true},
    {Setting::InfoToLisTick, u"InfoToLis=", {}, false},
    {Setting::InfoToLisPrefix, u"InfoToLisPrefix=", {}, true},
    {Setting::LanguageUk, u"Language=uk", {}, false},
    {Setting::LanguageFr, u"Language=fr", {}, false},
    {Setting::LanguageNl, u"Language=nl", {}, false},
}};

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

std::optional<QString> valueAfter(const QString &line, QStringView key)
{
    const qsizetype at = line.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return line.mid(at + key.size());
}

std::optional<QString> countValue(const QString &line)
{
    return valueAfter(line, u"instrCount=");
}

std::vector<SettingHit> settingsOf(const QString &line)
{
    std::vector<SettingHit> hits;
    for (const Rule &rule : rules) {
        const std::optional<QString> value = valueAfter(line, rule.key);
        if (!value)
            continue;
        if (!rule.unlessLineHolds.isEmpty() && line.contains(rule.unlessLineHolds, Qt::CaseSensitive))
            continue;
        hits.push_back({rule.setting, rule.takesValue ? *value : QString()});
    }
    return hits;
}

std::optional<QString> traceValue(const QString &line, int instrument)
{
    if (instrument < 1 || instrument > 3 || line.size() < 10 || !line.startsWith(u"traVision", Qt::CaseSensitive) ||
        line.at(9) != QChar(u'0' + instrument))
        return std::nullopt;
    return line.mid(11);
}

} // namespace config_reader
