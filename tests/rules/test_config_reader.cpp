// The reading of "config.ini" without a window: which settings a line carries, the trace
// lines, and the error that names a refused file.
#include "rules/config_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

const auto rowName = [](const auto &info) { return std::string(info.param.name); };

using config_reader::Setting;
using config_reader::SettingHit;
using Hits = std::vector<SettingHit>;

struct SettingsRow {
    const char *name;
    QString line;
    Hits hits;
};

class SettingsOfLine : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(SettingsOfLine, FindsEachKeyWithItsValueInOrder)
{
    const Hits hits = config_reader::settingsOf(GetParam().line);
    ASSERT_EQ(hits.size(), GetParam().hits.size()) << GetParam().line.toStdString();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(int(hits[i].setting), int(GetParam().hits[i].setting)) << i;
        EXPECT_EQ(hits[i].value, GetParam().hits[i].value) << i;
    }
}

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

struct TraceRow {
    const char *name;
    QString line;
    int instrument;
    std::optional<QString> value;
};

class TraceLine : public ::testing::TestWithParam<TraceRow> {};

TEST_P(TraceLine, TakesTheLineFromItsTwelfthCharacter)
{
    EXPECT_EQ(config_reader::traceValue(GetParam().line, GetParam().instrument), GetParam().value);
}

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

TEST(CountLine, ValueRunsToTheLineEndUnchanged)
{
    EXPECT_EQ(config_reader::countValue("instrCount= 2 "), " 2 ");
    EXPECT_EQ(config_reader::countValue("x instrCount="), "");
    EXPECT_EQ(config_reader::countValue("InstrCount=2"), std::nullopt);
}

struct RefusedRow {
    const char *name;
    os::ReadFileError error;
    const char *reason;
};

void PrintTo(const RefusedRow &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedFile : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedFile, NamesTheFullPathAndTheReason)
{
    EXPECT_EQ(config_reader::openError(QStringLiteral("/srv/brim/config.ini"), GetParam().error).Message(),
              QStringLiteral("Cannot open file \"/srv/brim/config.ini\". %1").arg(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedFile,
    ::testing::Values(
        RefusedRow{"Missing", os::ReadFileError(os::ReadFileError::Kind::System, ENOENT), "No such file or directory"},
        RefusedRow{"Denied", os::ReadFileError(os::ReadFileError::Kind::System, EACCES), "Permission denied"},
        RefusedRow{"NotRegular", os::ReadFileError(os::ReadFileError::Kind::NotRegular, 0), "Not a regular file"},
        RefusedRow{"TooLarge", os::ReadFileError(os::ReadFileError::Kind::TooLarge, 0), "File larger than 1 MiB"}),
    rowName);

TEST(RefusedFile, RelativeNameStartsFromTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString message =
        config_reader::openError(QStringLiteral("config.ini"), os::ReadFileError(os::ReadFileError::Kind::System, ENOENT))
            .Message();
    QDir::setCurrent(previous);
    EXPECT_EQ(message, QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(dir.filePath("config.ini")));
}

} // namespace
