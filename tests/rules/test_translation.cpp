// Where the language choice reads a text in the translation table, without a window.
#include "rules/translation.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusTextRow, KeyRowWhenTheFileExistsRowBelowOtherwise)
{
    EXPECT_EQ(StatusTextRow(4, true), 4);
    EXPECT_EQ(StatusTextRow(4, false), 5);
    EXPECT_EQ(LanguageColumn(0), 1);
    EXPECT_EQ(LanguageColumn(2), 3);
}

} // namespace
