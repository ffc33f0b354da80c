// The error box's full-stop rule, the boxes' title and the guard around handlers.
#include "platform/dialog_capture.h"
#include "platform/handlers.h"

#include "os/errors.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct TextCase {
    const char *name;
    QString message;
    QString shown;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopOnlyAfterCharactersBeyondIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ErrorBoxTextTest,
    ::testing::Values(TextCase{"letter", "abc", "abc."}, TextCase{"full_stop", "abc.", "abc."},
                      TextCase{"exclamation", "abc!", "abc!"}, TextCase{"parenthesis", "abc)", "abc)"},
                      TextCase{"accented_letter", QString::fromUtf8("é"), QString::fromUtf8("é.")},
                      TextCase{"digit", "9", "9."}, TextCase{"slash", "a/", "a/."},
                      TextCase{"comma", "a,", "a,"}, TextCase{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct TitleCase {
    const char *name;
    QString path;
    QString title;
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, FileNameCutAtFirstDotWithTheRestInLowerCase)
{
    EXPECT_EQ(TitleFromProgramPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TitleTest,
    ::testing::Values(TitleCase{"program", "/opt/brim/Brimholt_install", "Brimholt_install"},
                      TitleCase{"upper_case_rest", "/x/BRIMHOLT_INSTALL", "Brimholt_install"},
                      TitleCase{"extension", "/x/Brimholt_install.exe", "Brimholt_install"},
                      TitleCase{"first_dot_cuts", "/x/a.b.c", "a"}, TitleCase{"lower_first", "/x/setup.bin", "setup"},
                      TitleCase{"dots_in_folder", "/x.y/Prog", "Prog"}, TitleCase{"leading_dot", "/x/.hidden", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ApplicationTitle, IsTheRunningProgramsName)
{
    EXPECT_EQ(ApplicationTitle(), "platform_test_dialogs");
}

TEST(Boxes, CarryTheTitleKindAndText)
{
    DialogCapture capture;
    ShowMessage("line 1\r\nline 2");
    ShowErrorBox("Failed");
    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].kind, DialogKind::Message);
    EXPECT_EQ(capture.boxes[0].text, "line 1\r\nline 2");
    EXPECT_EQ(capture.boxes[0].title, ApplicationTitle());
    EXPECT_EQ(capture.boxes[1].kind, DialogKind::Error);
    EXPECT_EQ(capture.boxes[1].text, "Failed.");
    EXPECT_EQ(capture.boxes[1].title, ApplicationTitle());
}

TEST(RunGuarded, ShowsTheMessageOfAnErrorAndSwallowsIt)
{
    DialogCapture capture;
    bool after = false;
    RunGuarded([] { throw EConvertError(QString::fromUtf8("''2a'' n'est pas une valeur entière valide")); });
    RunGuarded([] { throw std::runtime_error("plain"); });
    RunGuarded([] { throw 42; });
    RunGuarded([&] { after = true; });
    ASSERT_EQ(capture.boxes.size(), 3u);
    EXPECT_EQ(capture.boxes[0].text, QString::fromUtf8("''2a'' n'est pas une valeur entière valide."));
    EXPECT_EQ(capture.boxes[1].text, "plain.");
    EXPECT_EQ(capture.boxes[2].kind, DialogKind::Error);
    EXPECT_TRUE(after);
}

TEST(RunGuarded, ShowsNothingWhenTheHandlerSucceedsOrIsMissing)
{
    DialogCapture capture;
    int runs = 0;
    RunGuarded([&] { ++runs; });
    RunGuarded(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.boxes.empty());
}

} // namespace
