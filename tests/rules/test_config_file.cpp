// The bytes of "config.ini" for the memo's text, in each code page the system may have.
#include "os/codepage.h"
#include "rules/config_file.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct BytesCase {
    const char *name;
    os::CodePage codePage;
    QString text;
    QByteArray bytes;
};

// Prints only the row's name, so a failing case is shown by its name instead of a dump of the
// struct's bytes.
void PrintTo(const BytesCase &row, std::ostream *out)
{
    *out << row.name;
}

class FileBytes : public ::testing::TestWithParam<BytesCase> {
protected:
    // Each case changes the system code page, so it is set back to UTF-8 for the tests that
    // follow.
    void TearDown() override { os::setSystemCodePage(os::CodePage::Utf8); }
};

TEST_P(FileBytes, FollowTheSystemCodePage)
{
    os::setSystemCodePage(GetParam().codePage);
    // configFileBytes encodes with the code page in force when it is called, so the page is set
    // first.
    EXPECT_EQ(configFileBytes(GetParam().text), GetParam().bytes);
}

// In UTF-8 the bytes start with the mark that the first case is named for. In Windows-1252 a
// letter the page lacks becomes a look-alike or a question mark, while letters the page holds keep
// their own single byte. Empty text gives zero bytes in both pages, with no mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, FileBytes,
    ::testing::Values(BytesCase{"Utf8WithItsMark", os::CodePage::Utf8, "Source=/Łódź/水\r\n",
                                QByteArray("\xEF\xBB\xBFSource=/\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA/\xE6\xB0\xB4\r\n")},
                      BytesCase{"Windows1252LookAlikeOrQuestionMark", os::CodePage::Windows1252,
                                "Source=/Łódź/水\r\n",
                                QByteArray("Source=/L\xF3"
                                           "dz/?\r\n")},
                      BytesCase{"Windows1252KeepsItsOwnLetters", os::CodePage::Windows1252, "Prefix=€é\r\n",
                                QByteArray("Prefix=\x80\xE9\r\n")},
                      BytesCase{"Utf8EmptyIsZeroBytes", os::CodePage::Utf8, "", QByteArray()},
                      BytesCase{"Windows1252EmptyIsZeroBytes", os::CodePage::Windows1252, "", QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
