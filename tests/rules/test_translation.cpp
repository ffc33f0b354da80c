// The translation table's keys and where the language choice reads a text, without a window.
#include "rules/translation.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

struct KeyCase {
    const char *name;
    const char *key;
    TranslationTarget target;
};

void PrintTo(const KeyCase &row, std::ostream *os)
{
    *os << row.name;
}

class TranslationKeyMatch : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslationKeyMatch, WholeTextExactly)
{
    EXPECT_EQ(TranslationTargetOf(u8(GetParam().key)), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TranslationKeyMatch,
    ::testing::Values(KeyCase{"Status", "Label6.Caption", TranslationTarget::Status},
                      KeyCase{"StatusLowerCase", "label6.caption", TranslationTarget::None},
                      KeyCase{"StatusTrailingColon", "Label6.Caption:", TranslationTarget::None},
                      KeyCase{"StatusLeadingBlank", " Label6.Caption", TranslationTarget::None},
                      KeyCase{"StatusPrefixOnly", "Label6", TranslationTarget::None},
                      KeyCase{"PathHeaderLowerCase", "com_grid", TranslationTarget::PathHeader},
                      KeyCase{"PathHeaderAsControlName", "Com_Grid", TranslationTarget::None},
                      KeyCase{"MenuItem", "MainMenu1.Instructions1", TranslationTarget::MenuItem},
                      KeyCase{"NeverTranslatedEdit", "IsVisible.LabelCaption", TranslationTarget::None},
                      KeyCase{"Empty", "", TranslationTarget::None}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatusTextRow, KeyRowWhenTheFileExistsRowBelowOtherwise)
{
    EXPECT_EQ(StatusTextRow(4, true), 4);
    EXPECT_EQ(StatusTextRow(4, false), 5);
    EXPECT_EQ(LanguageColumn(0), 1);
    EXPECT_EQ(LanguageColumn(2), 3);
}

} // namespace
