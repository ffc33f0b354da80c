// The window's start-up in a working folder with and without the translation table.
#include "form/window_fixture.h"

#include "platform/excelimport.h"

#include <QFile>
#include <QTimer>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The leading blanks belong to the text. WarningLinesHaveTheirExactLengths counts 8 before the
// first line and 35 before the second, 86 and 55 characters in all.
const QString warning1 =
    QStringLiteral("        WARNING!!! Open app only on the destination machine and on the dedicated disk.");
const QString warning2 = QStringLiteral("                                   (check instructions)");

using Startup = WindowFixture;

struct BadTableCase {
    const char *name;
    const char *table; // copied in as "traduction.xls"; nullptr: none, "": an empty file
    const char *fileInText; // a piece of the error's text
    // When true, a config.ini with non-default values is written before start, to show that it is
    // not read.
    bool withConfig;
    bool (*make)(const QString &path) = nullptr; // makes "traduction.xls" instead of table
};

bool makePipe(const QString &path)
{
    // A pipe with no writer blocks any reader, which is why the test sets an alarm around start().
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToZero(const QString &path)
{
    // Reading /dev/zero never ends; like the pipe, it is not a regular file.
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

void PrintTo(const BadTableCase &row, std::ostream *os)
{
    *os << row.name;
}

class StartupWithoutTable : public WindowFixture, public ::testing::WithParamInterface<BadTableCase> {};

// The import fails before anything else: "config.ini" is not read even when it is there.
TEST_P(StartupWithoutTable, ShowsTheErrorAndSkipsTheRest)
{
    const BadTableCase &row = GetParam();
    // A non-empty name copies a workbook from the test data, an empty name writes a zero-byte
    // file, and nullptr writes nothing. make runs after this, to build special entries.
    if (row.table && *row.table)
        copyIn(QStringLiteral(BRIM_TEST_DATA "/form/") + QString::fromUtf8(row.table), "traduction.xls");
    else if (row.table)
        writeFile("traduction.xls", {});
    if (row.make) {
        ASSERT_TRUE(row.make(path("traduction.xls")));
    }
    if (row.withConfig)
        writeFile("config.ini", "[Main]\r\nLanguage=fr\r\nCycle=45\r\n[Multi]\r\ninstrCount=2\r\n");
    // A start-up that blocks or reads without end is ended by the alarm and fails the test.
    ::alarm(10);
    start();
    ::alarm(0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Error);
    // An empty piece matches any text, so the EmptyFile and NotAWorkbook rows check only that
    // exactly one error box appeared.
    EXPECT_TRUE(dialogs[0].text.contains(QString::fromUtf8(row.fileInText))) << dialogs[0].text.toStdString();
    EXPECT_EQ(form->Label6->text(), "");
    EXPECT_EQ(form->Memo2->Text(), "");
    // These are the values before the import. With the table, start-up gives font 18 and widths
    // 150, 1000 and 50, so these show that nothing after the failed import ran.
    EXPECT_EQ(form->Memo2->Height(), 65);
    EXPECT_EQ(form->Memo2->FontSize(), 8);
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(form->Com_Grid->ColWidths(col), 256);
    EXPECT_FALSE(OK);
    EXPECT_EQ(form->AdvStringGrid1->RowCount(), 10);
    EXPECT_EQ(form->AdvStringGrid1->ColCount(), 5);
    EXPECT_EQ(form->AdvStringGrid1->Cells(0, 1), "");
    EXPECT_EQ(form->RG_langue->ItemIndex(), -1);
    // "30" rather than the "45" in the written config.ini shows the file was not read.
    EXPECT_EQ(form->Cycle->Text(), "30");
    EXPECT_EQ(form->Memo1->Lines(), QStringList({"Memo1"}));
    EXPECT_FALSE(form->AdvComboBox1->isVisibleTo(form.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StartupWithoutTable,
    ::testing::Values(BadTableCase{"Missing", nullptr, "traduction.xls", false},
                      BadTableCase{"MissingWithConfigIni", nullptr, "traduction.xls", true},
                      BadTableCase{"EmptyFile", "", "", true},
                      BadTableCase{"NotAWorkbook", "not_a_workbook.xls", "", true},
                      BadTableCase{"Pipe", nullptr, "traduction.xls\": not a regular file.", true, makePipe},
                      BadTableCase{"LinkToDevZero", nullptr, "traduction.xls\": not a regular file.", true,
                                   linkToZero}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Startup, WithTheTableShowsTheWarningAndSetsTheColumns)
{
    provideTable();
    start();
    // The message is built only when a box exists, so an empty dialogs is never indexed.
    EXPECT_TRUE(dialogs.empty()) << (dialogs.empty() ? "" : dialogs[0].text.toStdString());
    EXPECT_EQ(form->Memo2->Text(), warning1 + "\r\n" + warning2 + "\r\n");
    EXPECT_EQ(form->Memo2->Lines(), QStringList({warning1, warning2}));
    EXPECT_EQ(form->Memo2->FontSize(), 18);
    EXPECT_EQ(form->Label6->text(), "");
    EXPECT_EQ(form->Com_Grid->ColWidths(0), 150);
    EXPECT_EQ(form->Com_Grid->ColWidths(1), 1000);
    EXPECT_EQ(form->Com_Grid->ColWidths(2), 50);
    EXPECT_EQ(form->AdvStringGrid1->Cells(0, 1), "Label7.Caption");
}

// Counted on what the window shows, so a blank lost or added in the program's text fails here.
TEST_F(Startup, WarningLinesHaveTheirExactLengths)
{
    provideTable();
    start();
    const QStringList lines = form->Memo2->Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 86);
    EXPECT_EQ(lines[1].size(), 55);
    // The bound is checked before indexing, so a line made only of blanks returns its full length.
    const auto leadingBlanks = [](const QString &line) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks] == u' ')
            ++blanks;
        return blanks;
    };
    EXPECT_EQ(leadingBlanks(lines[0]), 8);
    EXPECT_EQ(leadingBlanks(lines[1]), 35);
}

struct VisibilityCase {
    const char *name;
    // A function pointer instead of a widget, because the form's members exist only once the test
    // has started the window.
    QWidget *(*control)(TForm1 &);
    bool visible;
};

class StartupVisibility : public WindowFixture, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(StartupVisibility, OnlyTheFirstStepsShow)
{
    start();
    // isVisibleTo the window tells whether the control would show with the window, without the
    // window itself being shown.
    EXPECT_EQ(GetParam().control(*form)->isVisibleTo(form.get()), GetParam().visible);
}

// #name gives each row its name, used for printing and for the test name, and the lambda returns
// the member of that name.
#define CONTROL(name, visible)                                                                               \
    VisibilityCase                                                                                           \
    {                                                                                                        \
#name, [](TForm1 & f) -> QWidget * { return f.name; }, visible                                       \
    }

INSTANTIATE_TEST_SUITE_P(
    Controls, StartupVisibility,
    ::testing::Values(CONTROL(RG_langue, true), CONTROL(Label7, true), CONTROL(Label6, true),
                      CONTROL(Memo2, true), CONTROL(Button5, true), CONTROL(MainMenu1, true),
                      CONTROL(Label2, false), CONTROL(Button1, false), CONTROL(AdvComboBox1, false),
                      CONTROL(Instr_panel, false), CONTROL(Button4, false), CONTROL(Button2, false),
                      CONTROL(AdvStringGrid1, false), CONTROL(Memo1, false), CONTROL(Button6, false),
                      CONTROL(Button3, false), CONTROL(Label5, false), CONTROL(Com_Grid, false),
                      CONTROL(Prefix_edit, false)),
    [](const auto &info) { return std::string(info.param.name); });

#undef CONTROL

TEST_F(Startup, SetsTheGlobalsAndHoldsTheOneWindow)
{
    // The globals are first set to other values, so the check proves start() resets them.
    n_instr = 5;
    OK = true;
    tempstr = "20240101000000";
    start();
    EXPECT_EQ(Form1, form.get());
    EXPECT_EQ(n_instr, 0);
    EXPECT_FALSE(OK);
    EXPECT_EQ(tempstr, "");
    form.reset();
    // Destroying the window clears Form1 again.
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(Startup, TimerTicksEverySecondFromTheConstruction)
{
    // Constructing alone starts Timer1 at one second; start() then stops it and keeps the
    // interval.
    form = std::make_unique<TForm1>();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);
    form.reset();
    start();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);
}

TEST_F(Startup, ImportTargetsTheTranslationGrid)
{
    start();
    EXPECT_EQ(form->AdvGridExcelImport1->Grid(), form->AdvStringGrid1);
}

} // namespace
