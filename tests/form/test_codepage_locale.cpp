// "config.ini" as the locale's character set makes it: the window runs in a child process under
// the given LC_ALL, composes and saves, and a second child starts on the saved file.
#include "support/form_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Each row pairs a locale with the exact bytes "config.ini" must hold after the save child has run
// under it; the test compares the whole file, not single lines.
struct LocaleCase {
    const char *name;
    const char *locale;
    QByteArray bytes;
};

// Lets the test framework name a failing row by its name instead of dumping the expected byte
// array.
void PrintTo(const LocaleCase &row, std::ostream *os)
{
    *os << row.name;
}

class CodePageOfTheLocale : public FormFixture, public ::testing::WithParamInterface<LocaleCase> {
protected:
    // The child's standard output; its standard error goes to the failure report.
    QByteArray runChild(const char *step)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks every other locale variable, so this one entry fixes the child's local
        // 8-bit character set; the rest of the environment is inherited unchanged.
        env.insert("LC_ALL", QString::fromLatin1(GetParam().locale));
        child.setProcessEnvironment(env);
        // The child takes the step and the fixture's folder as its working folder; it exits with 2
        // when it cannot enter that folder or the step is unknown, which the exit code check below
        // reports.
        child.start(QStringLiteral(BRIM_CODEPAGE_CHILD), {QString::fromLatin1(step), dir.path()});
        EXPECT_TRUE(child.waitForFinished(60000));
        const QByteArray errors = child.readAllStandardError();
        // Standard error holds the "box:" lines the child prints in place of its message boxes, so
        // a failed step shows what the window reported.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
        return child.readAllStandardOutput();
    }
};

TEST_P(CodePageOfTheLocale, ComposedFileHasTheCodePageAndLoadsBack)
{
    withShippedTable();
    runChild("save");
    // Hex text with spaces makes a failure point at the differing byte instead of printing raw
    // non-ASCII bytes.
    EXPECT_EQ(readFile("config.ini").toHex(' '), GetParam().bytes.toHex(' '));
    // The load child prints the language index and the two folders in UTF-8, so this line passes
    // only when the file's character set is read back the way it was written.
    EXPECT_EQ(runChild("load").toStdString(), "1\nC:\\Données\\Grilles\nD:\\Résolues €\n");
}

const QByteArray composedLines = "[Main]\r\nAutores=NO\r\nVisible=NO\r\nSource=...Source\r\n"
                                 "DAT_Source=...DAT_Source\r\nPrefix=RE\r\nExtension=tra\r\nCycle=30\r\n"
                                 "Language=fr\r\n";

// The literals are cut after escapes such as \xE9 because a following "e" is a hex digit and would
// otherwise be taken into the escape.
INSTANTIATE_TEST_SUITE_P(Locales, CodePageOfTheLocale,
                         ::testing::Values(LocaleCase{"PlainCIsWindows1252WithoutMark", "C",
                                                      composedLines
                                                          + "GridDest=C:\\Donn\xE9"
                                                            "es\\Grilles\r\nResolvDest=D:\\R\xE9"
                                                            "solues \x80\r\n"},
                                           LocaleCase{"Utf8HasTheMark", "C.UTF-8",
                                                      "\xEF\xBB\xBF" + composedLines
                                                          + "GridDest=C:\\Donn\xC3\xA9"
                                                            "es\\Grilles\r\nResolvDest=D:\\R\xC3\xA9"
                                                            "solues \xE2\x82\xAC\r\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
