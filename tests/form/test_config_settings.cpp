// The settings table without a window: which settings a line carries, in the order the loading
// applies them.
#include "form/config_settings.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Names each generated test after its row's name field.
const auto rowName = [](const auto &info) { return std::string(info.param.name); };

// Each setting the line gives, by its key, with its value.
using Hits = std::vector<std::pair<QString, QString>>;

// hits lists each setting found as its key text and value, in the order settingsOf returns them,
// not in the order they appear in the line.
struct SettingsRow {
    const char *name;
    QString line;
    Hits hits;
};

void PrintTo(const SettingsRow &row, std::ostream *out)
{
    *out << row.name;
}

class SettingsOfLine : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(SettingsOfLine, FindsEachKeyWithItsValueInOrder)
{
    Hits hits;
    // Each element pairs a setting, reached through a pointer, with the value taken from the line;
    // the key text of the setting's rule is what gets compared.
    for (const auto &[setting, value] : settingsOf(GetParam().line))
        hits.emplace_back(setting->rule.key.toString(), value);
    EXPECT_EQ(hits, GetParam().hits) << GetParam().line.toStdString();
}

// Rules these rows fix: a value runs from its key to the line end, so a later key also shows up
// inside an earlier value ("TwoKeysEachToTheLineEnd"); a key inside a longer key is dropped
// wherever the longer one appears, as with DAT_Source over Source; Autores and Language keys carry
// their value and yield an empty one, "Autores=NOT" still matching "Autores=NO"; matching is case
// sensitive, and a blank before or after the equals sign prevents a match; Visible and instrCount
// are never read.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsOfLine,
    ::testing::Values(
        SettingsRow{"PrefixKeepsBlanks", " Prefix= RE ", {{"Prefix=", " RE "}}},
        SettingsRow{"EqualsSignsStayInTheValue", "Cycle=a=b=", {{"Cycle=", "a=b="}}},
        SettingsRow{"EmptyValue", "Extension=", {{"Extension=", ""}}},
        SettingsRow{"FirstOccurrenceGivesTheValue", "Cycle=1 Cycle=2", {{"Cycle=", "1 Cycle=2"}}},
        SettingsRow{"TwoKeysEachToTheLineEnd",
                    "Cycle=30 Extension=tra",
                    {{"Extension=", "tra"}, {"Cycle=", "30 Extension=tra"}}},
        SettingsRow{
            "KeyInsideAFolder", "GridDest=/g/Source=/s", {{"Source=", "/s"}, {"GridDest=", "/g/Source=/s"}}},
        SettingsRow{"DatSourceIsNotSource", "DAT_Source=/d", {{"DAT_Source=", "/d"}}},
        SettingsRow{"DatSourceAnywhereHidesSource", "Source=/s DAT_Source=/d", {{"DAT_Source=", "/d"}}},
        SettingsRow{"InfoToLisPrefixIsNotPrefix", "InfoToLisPrefix=LIS", {{"InfoToLisPrefix=", "LIS"}}},
        SettingsRow{"InfoToLisPrefixAnywhereHidesPrefix",
                    "Prefix=RE InfoToLisPrefix=LIS",
                    {{"InfoToLisPrefix=", "LIS"}}},
        SettingsRow{"InfoToLisFillsAndTicks", "InfoToLis=", {{"InfoToLis=", ""}}},
        SettingsRow{"AutoresNo", "Autores=NO", {{"Autores=NO", ""}}},
        SettingsRow{"AutoresYes", "Autores=YES", {{"Autores=YES", ""}}},
        SettingsRow{"AutoresBoth", "Autores=BOTH", {{"Autores=BOTH", ""}}},
        SettingsRow{"AutoresNoWithMoreAfter", "Autores=NOT", {{"Autores=NO", ""}}},
        SettingsRow{
            "LanguagesInTheirOrder", "Language=nl Language=uk", {{"Language=uk", ""}, {"Language=nl", ""}}},
        SettingsRow{"LanguageFr", "Language=fr", {{"Language=fr", ""}}},
        SettingsRow{"LanguageAfterEveryOtherSetting",
                    "Language=fr Autores=YES InfoToLisPrefix=LIS",
                    {{"Autores=YES", ""}, {"InfoToLisPrefix=", "LIS"}, {"Language=fr", ""}}},
        SettingsRow{"SourceAfterCycle", "Source=/s Cycle=5", {{"Cycle=", "5"}, {"Source=", "/s Cycle=5"}}},
        SettingsRow{"UnknownLanguage", "Language=de", {}},
        SettingsRow{"LanguageCodeInCapitals", "Language=FR", {}},
        SettingsRow{"KeyInOtherCase", "prefix=RE", {}}, SettingsRow{"BlankBeforeEquals", "Cycle =30", {}},
        SettingsRow{"BlankAfterEquals", "Language= fr", {}},
        SettingsRow{"VisibleIsNotRead", "Visible=YES", {}}, SettingsRow{"SectionLine", "[Multi]", {}},
        SettingsRow{"CountIsNoSetting", "instrCount=3", {}}),
    rowName);

} // namespace
