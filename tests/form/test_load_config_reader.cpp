// The reading of "config.ini" without a window: which settings a line carries, the trace
// lines, and the whole-file read with its errors.
#include "form/config_reader.h"
#include "os/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names each parameterised case after its row's name field, so every name in a suite must be
// unique and a valid test identifier.
const auto rowName = [](const auto &info) { return std::string(info.param.name); };

using config_reader::Setting;
using config_reader::SettingHit;
using Hits = std::vector<SettingHit>;

// One input line with the hits settingsOf is expected to return for it, in the order it returns
// them.
struct SettingsRow {
    const char *name;
    QString line;
    Hits hits;
};

class SettingsOfLine : public ::testing::TestWithParam<SettingsRow> {};

// The sizes are compared with ASSERT first, so the loop never indexes past either vector; settings
// are compared as int so a failure prints a number, and i is streamed to show which hit differs.
TEST_P(SettingsOfLine, FindsEachKeyWithItsValueInOrder)
{
    const Hits hits = config_reader::settingsOf(GetParam().line);
    ASSERT_EQ(hits.size(), GetParam().hits.size()) << GetParam().line.toStdString();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(int(hits[i].setting), int(GetParam().hits[i].setting)) << i;
        EXPECT_EQ(hits[i].value, GetParam().hits[i].value) << i;
    }
}

// The rows pin these rules: a value is everything after the first "Key=" up to the line end,
// blanks and further equals signs included; hits come in a fixed order of settings rather than
// left to right ("Cycle=30 Extension=tra" gives Extension, then Cycle); DAT_Source and
// InfoToLisPrefix anywhere on the line suppress Source and Prefix; keys are case-sensitive and
// allow no blank around '='; Autores matches its word as a prefix, so "NOT" counts as NO.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsOfLine,
    ::testing::Values(
        SettingsRow{"PrefixKeepsBlanks", " Prefix= RE ", {{Setting::Prefix, " RE "}}},
        SettingsRow{"EqualsSignsStayInTheValue", "Cycle=a=b=", {{Setting::Cycle, "a=b="}}},
        SettingsRow{"EmptyValue", "Extension=", {{Setting::Extension, ""}}},
        SettingsRow{"FirstOccurrenceGivesTheValue", "Cycle=1 Cycle=2", {{Setting::Cycle, "1 Cycle=2"}}},
        SettingsRow{"TwoKeysEachToTheLineEnd",
                    "Cycle=30 Extension=tra",
                    {{Setting::Extension, "tra"}, {Setting::Cycle, "30 Extension=tra"}}},
        SettingsRow{"KeyInsideAFolder",
                    "GridDest=/g/Source=/s",
                    {{Setting::Source, "/s"}, {Setting::GridDest, "/g/Source=/s"}}},
        SettingsRow{"DatSourceIsNotSource", "DAT_Source=/d", {{Setting::DatSource, "/d"}}},
        SettingsRow{"DatSourceAnywhereHidesSource",
                    "Source=/s DAT_Source=/d",
                    {{Setting::DatSource, "/d"}}},
        SettingsRow{"InfoToLisPrefixIsNotPrefix", "InfoToLisPrefix=LIS", {{Setting::InfoToLisPrefix, "LIS"}}},
        SettingsRow{"InfoToLisPrefixAnywhereHidesPrefix",
                    "Prefix=RE InfoToLisPrefix=LIS",
                    {{Setting::InfoToLisPrefix, "LIS"}}},
        SettingsRow{"InfoToLisFillsAndTicks",
                    "InfoToLis=",
                    {{Setting::InfoToLis, ""}, {Setting::InfoToLisTick, ""}}},
        SettingsRow{"AutoresNo", "Autores=NO", {{Setting::AutoresNo, ""}}},
        SettingsRow{"AutoresYes", "Autores=YES", {{Setting::AutoresYes, ""}}},
        SettingsRow{"AutoresBoth", "Autores=BOTH", {{Setting::AutoresBoth, ""}}},
        SettingsRow{"AutoresNoWithMoreAfter", "Autores=NOT", {{Setting::AutoresNo, ""}}},
        SettingsRow{"LanguagesInTheirOrder",
                    "Language=nl Language=uk",
                    {{Setting::LanguageUk, ""}, {Setting::LanguageNl, ""}}},
        SettingsRow{"LanguageFr", "Language=fr", {{Setting::LanguageFr, ""}}},
        SettingsRow{"UnknownLanguage", "Language=de", {}},
        SettingsRow{"LanguageCodeInCapitals", "Language=FR", {}},
        SettingsRow{"KeyInOtherCase", "prefix=RE", {}},
        SettingsRow{"BlankBeforeEquals", "Cycle =30", {}},
        SettingsRow{"BlankAfterEquals", "Language= fr", {}},
        SettingsRow{"VisibleIsNotRead", "Visible=YES", {}},
        SettingsRow{"SectionLine", "[Multi]", {}},
        SettingsRow{"CountIsNoSetting", "instrCount=3", {}}),
    rowName);

// value is nullopt when the line is no trace line for that instrument.
struct TraceRow {
    const char *name;
    QString line;
    int instrument;
    std::optional<QString> value;
};

class TraceLine : public ::testing::TestWithParam<TraceRow> {};

// The line must start with "traVision" followed by the instrument digit as its tenth character;
// the eleventh character is skipped, whatever it is, and the rest is returned unchanged.
TEST_P(TraceLine, TakesTheLineFromItsTwelfthCharacter)
{
    EXPECT_EQ(config_reader::traceValue(GetParam().line, GetParam().instrument), GetParam().value);
}

// Worked case: with "traVision10=x" and instrument 1, the tenth character is '1', the skipped
// eleventh is '0', and the value is "=x"; "traVision1" alone gives an empty value, and instrument
// 4 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, TraceLine,
    ::testing::Values(TraceRow{"AsWritten", "traVision1=/t/1", 1, "/t/1"},
                      TraceRow{"OtherInstrument", "traVision1=/t/1", 2, std::nullopt},
                      TraceRow{"Third", "traVision3= /t 3 ", 3, " /t 3 "},
                      TraceRow{"AnyEleventhCharacter", "traVision2:/t/2", 2, "/t/2"},
                      TraceRow{"KeyAlone", "traVision1", 1, ""},
                      TraceRow{"LongerNumber", "traVision10=x", 1, "=x"},
                      TraceRow{"LeadingBlank", " traVision1=/t", 1, std::nullopt},
                      TraceRow{"NotAtTheStart", "x traVision1=/t", 1, std::nullopt},
                      TraceRow{"OtherCase", "TraVision1=/t", 1, std::nullopt},
                      TraceRow{"NoFourthInstrument", "traVision4=/t", 4, std::nullopt}),
    rowName);

// The key is found anywhere in the line but only in this exact case, and the value keeps its
// blanks.
TEST(CountLine, ValueRunsToTheLineEndUnchanged)
{
    EXPECT_EQ(config_reader::countValue("instrCount= 2 "), " 2 ");
    EXPECT_EQ(config_reader::countValue("x instrCount="), "");
    EXPECT_EQ(config_reader::countValue("InstrCount=2"), std::nullopt);
}

// Each test gets a fresh QTemporaryDir, which is removed with its contents when the fixture is
// destroyed.
class ReadWholeFile : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(name); }

    // A failed ASSERT here only returns from this helper, so the calling test goes on and fails
    // later, on the read or the comparison.
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The message of the open error the read raises.
    static QString openError(const QString &fileName)
    {
        // Only EFOpenError is caught; any other exception passes through to the test, and a
        // successful read yields "no error".
        try {
            config_reader::readWholeFile(fileName);
        } catch (const EFOpenError &error) {
            return error.Message();
        }
        return QStringLiteral("no error");
    }

    QTemporaryDir dir;
};

TEST_F(ReadWholeFile, ReadsPastOneBuffer)
{
    // 200,000 bytes with a distinct final byte, so a read that stops after one buffer or drops the
    // tail fails the comparison.
    QByteArray bytes(200'000, 'a');
    bytes.back() = 'z';
    write("big.ini", bytes);
    EXPECT_EQ(config_reader::readWholeFile(path("big.ini")), bytes);
}

TEST_F(ReadWholeFile, MissingFileNamesItsFullPathAndTheReason)
{
    // The relative name resolves against the working directory, so the test moves into the
    // temporary directory and expects the absolute path in the message; the previous directory is
    // restored afterwards for the later tests.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    try {
        config_reader::readWholeFile("config.ini");
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path("config.ini")));
    }
    QDir::setCurrent(previous);
}

// A pipe without a writer would block a plain open; it is refused at once instead.
TEST_F(ReadWholeFile, PipeIsRefusedWithoutBlocking)
{
    // A named pipe with no writer on the other end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.ini")).constData(), 0600), 0);
    try {
        config_reader::readWholeFile(path("pipe.ini"));
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path("pipe.ini")));
    }
}

// A writer blocked on the pipe would be let go, and a device could act on being opened.
TEST_F(ReadWholeFile, PipeIsNotEvenOpened)
{
    const QByteArray pipe = QFile::encodeName(path("pipe.ini"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // The inotify watch records any open of the pipe; since it is non-blocking, reading it
    // afterwards returns -1 when no event was queued.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, pipe.constData(), IN_OPEN), 0);

    EXPECT_THROW(config_reader::readWholeFile(path("pipe.ini")), EFOpenError);
    // Room for one event with a name of up to 256 bytes.
    char event[sizeof(inotify_event) + 256];
    EXPECT_EQ(::read(watch, event, sizeof event), -1) << "the pipe was opened";
    ::close(watch);
}

TEST_F(ReadWholeFile, FileOfTheLargestSizeIsReadWhole)
{
    // Exactly maxFileSize bytes must still be accepted, so the limit is inclusive.
    QByteArray bytes(config_reader::maxFileSize, '\n');
    bytes.front() = '[';
    write("config.ini", bytes);
    EXPECT_EQ(config_reader::readWholeFile(path("config.ini")), bytes);
}

struct OversizeRow {
    const char *name;
    qint64 size;
};

// gtest prints the row's name in failure output instead of the raw bytes of the struct.
void PrintTo(const OversizeRow &row, std::ostream *out)
{
    *out << row.name;
}

// Reuses the fixture, so each size gets its own temporary directory and the openError helper.
class OversizeFile : public ReadWholeFile, public ::testing::WithParamInterface<OversizeRow> {};

// Sparse files: the size costs no disk, and reading it whole would cost the memory.
TEST_P(OversizeFile, IsRefusedWithTheLimitInTheReason)
{
    QFile file(path("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize extends the file without writing any data.
    ASSERT_TRUE(file.resize(GetParam().size));
    file.close();
    EXPECT_EQ(openError(path("config.ini")),
              QStringLiteral("Cannot open file \"%1\". File larger than 1 MiB").arg(path("config.ini")));
}

// maxFileSize + 1 is the smallest refused size; 4 << 30 is 4,294,967,296 bytes, which does not fit
// in 32 bits.
INSTANTIATE_TEST_SUITE_P(Sizes, OversizeFile,
                         ::testing::Values(OversizeRow{"OneByteOver", config_reader::maxFileSize + 1},
                                           OversizeRow{"FourGigabytes", qint64{4} << 30}),
                         rowName);

} // namespace
