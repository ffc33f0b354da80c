// Reading "config.ini" back: raw bytes to lines, and the key search over one line.
#include "form/config_reader.h"

#include "os/errors.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config_reader {

namespace {

[[noreturn]] void failOpen(const QString &fileName, const QString &reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                          .arg(QFileInfo(fileName).absoluteFilePath(), reason));
}

[[noreturn]] void failOpen(const QString &fileName, int error)
{
    failOpen(fileName, QString::fromLocal8Bit(std::strerror(error)));
}

[[noreturn]] void failTooLarge(const QString &fileName)
{
    failOpen(fileName, QStringLiteral("File larger than %1 MiB").arg(maxFileSize >> 20));
}

void refuseUnlessSmallRegularFile(const QString &fileName, const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        failOpen(fileName, QStringLiteral("Not a regular file"));
    if (info.st_size > maxFileSize)
        failTooLarge(fileName);
}

// Closes the descriptor on every way out, errors included.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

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

QByteArray readWholeFile(const QString &fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        failOpen(fileName, errno);
    refuseUnlessSmallRegularFile(fileName, info);

    // Non-blocking, so a pipe put in the file's place since the test above cannot hold the
    // start-up; checked again on what was opened.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        failOpen(fileName, errno);
    if (::fstat(fd.get(), &info) != 0)
        failOpen(fileName, errno);
    refuseUnlessSmallRegularFile(fileName, info);

    // The size is only a hint: files under /proc report 0 and still have a content, and a file
    // may grow while it is read, so the limit holds on what is read too.
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failOpen(fileName, errno);
        }
        if (got == 0)
            return bytes;
        if (bytes.size() + got > maxFileSize)
            failTooLarge(fileName);
        bytes.append(buffer.data(), qsizetype(got));
    }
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
