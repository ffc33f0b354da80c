// The reading of "config.ini" without a window: which settings a line carries, the trace
// lines, and the error that names a refused file.
#include "rules/config_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Shared by the suites below to name each instantiated case after its row.
const auto rowName = [](const auto &info) { return std::string(info.param.name); };

struct ValueRow {
    const char *name;
    QString line;
    // value is std::nullopt where the line must not count as carrying the setting.
    config_reader::KeyRule rule;
    std::optional<QString> value;
};

void PrintTo(const ValueRow &row, std::ostream *out)
{
    *out << row.name;
}

class SettingValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(SettingValue, FromTheKeysFirstOccurrenceToTheLineEnd)
{
    EXPECT_EQ(config_reader::settingValue(GetParam().line, GetParam().rule), GetParam().value);
}

// "Cycle=a=b=" gives "a=b=", because the value starts right after the first occurrence of the key
// and keeps any later equals signs. Matching is case sensitive, so "cycle=30" carries nothing. A
// line holding the rule's longer key "DAT_Source=" anywhere does not count for "Source=". The last
// rule gives an empty value for a line it matches instead of the rest of that line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingValue,
    ::testing::Values(
        ValueRow{"KeepsBlanks", " Prefix= RE ", {u"Prefix="}, " RE "},
        ValueRow{"EqualsSignsStay", "Cycle=a=b=", {u"Cycle="}, "a=b="},
        ValueRow{"Empty", "Cycle=", {u"Cycle="}, ""},
        ValueRow{"FirstOccurrence", "Cycle=1 Cycle=2", {u"Cycle="}, "1 Cycle=2"},
        ValueRow{"Absent", "Extension=tra", {u"Cycle="}, std::nullopt},
        ValueRow{"OtherCase", "cycle=30", {u"Cycle="}, std::nullopt},
        ValueRow{"LongerKeyAnywhere", "Source=/s DAT_Source=/d", {u"Source=", u"DAT_Source="}, std::nullopt},
        ValueRow{"SelectsWithoutValue", "Autores=NOT", {u"Autores=NO", {}, false}, ""}),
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
    // The first eleven characters are the key and one more character, so "traVision1=/t/1" gives
    // "/t/1".
    EXPECT_EQ(config_reader::traceValue(GetParam().line, GetParam().instrument), GetParam().value);
}

// In "traVision10=x" for instrument 1 the first ten characters match and the eleventh, "0", is
// skipped, leaving "=x". The key must start the line and match case, and only instruments 1 to 3
// are read.
INSTANTIATE_TEST_SUITE_P(Lines, TraceLine,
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
    // The count key may stand anywhere in the line, as "x instrCount=" gives an empty value, but
    // it must match case.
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

// The message quotes the path and then gives a reason: system errors take their errno text, and
// the other kinds take a fixed sentence.
TEST_P(RefusedFile, NamesTheFullPathAndTheReason)
{
    EXPECT_EQ(config_reader::openError(QStringLiteral("/srv/brim/config.ini"), GetParam().error).Message(),
              QStringLiteral("Cannot open file \"/srv/brim/config.ini\". %1").arg(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedFile,
    ::testing::Values(RefusedRow{"Missing", os::ReadFileError(os::ReadFileError::Kind::System, ENOENT),
                                 "No such file or directory"},
                      RefusedRow{"Denied", os::ReadFileError(os::ReadFileError::Kind::System, EACCES),
                                 "Permission denied"},
                      RefusedRow{"NotRegular", os::ReadFileError(os::ReadFileError::Kind::NotRegular, 0),
                                 "Not a regular file"},
                      RefusedRow{"TooLarge", os::ReadFileError(os::ReadFileError::Kind::TooLarge, 0),
                                 "File larger than 1 MiB"}),
    rowName);

TEST(RefusedFile, RelativeNameStartsFromTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The temporary folder becomes the working folder, so the relative name must resolve inside
    // it; the previous folder is restored before the check.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString message =
        config_reader::openError(QStringLiteral("config.ini"),
                                 os::ReadFileError(os::ReadFileError::Kind::System, ENOENT))
            .Message();
    QDir::setCurrent(previous);
    // The message must name the absolute path inside the temporary folder, not the relative name
    // given.
    EXPECT_EQ(
        message,
        QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(dir.filePath("config.ini")));
}

} // namespace
