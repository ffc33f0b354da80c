// Starting the window in a folder that holds "config.ini": which settings come back, in which
// encodings and line ends, what the count, trace and language lines do, and the errors.
#include "os/codepage.h"
#include "platform/memo.h"
#include "rules/config_reader.h"
#include "support/form_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <array>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shared by every suite here to name each instance after its row.
const auto rowName = [](const auto &info) { return std::string(info.param.name); };

const QString existsText = QStringLiteral("File config.ini exists");
// The memo's warning lines are compared whole, leading blanks included.
const QString warning1 =
    QStringLiteral("        WARNING!!! Open app only on the destination machine and on the dedicated disk.");
const QString warning2 = QStringLiteral("                                   (check instructions)");
const QString pathHeader = QStringLiteral("please edit with correct path...");

// Every control the settings pass may write, with the window's defaults.
struct Settings {
    int autores = 0;
    QString source = "...Source";
    QString datSource = "...DAT_Source";
    QString prefix = "RE";
    QString extension = "tra";
    QString cycle = "30";
    QString gridDest = "...GridDest";
    QString resolvDest = "...ResolvDest";
    QString infoToLis = "...ToGlims";
    QString infoToLisPrefix = "LIS";
    QString visible = "NO";
    bool glims = false;
    bool operator==(const Settings &) const = default;
};

void PrintTo(const Settings &s, std::ostream *os)
{
    *os << "{autores " << s.autores << ", Source '" << s.source.toStdString() << "', DAT_Source '"
        << s.datSource.toStdString() << "', Prefix '" << s.prefix.toStdString() << "', Extension '"
        << s.extension.toStdString() << "', Cycle '" << s.cycle.toStdString() << "', GridDest '"
        << s.gridDest.toStdString() << "', ResolvDest '" << s.resolvDest.toStdString() << "', InfoToLis '"
        << s.infoToLis.toStdString() << "', InfoToLisPrefix '" << s.infoToLisPrefix.toStdString()
        << "', Visible '" << s.visible.toStdString() << "', glims " << s.glims << "}";
}

// The initialiser order must follow Settings' field order. autores is RadioGroup1's index, and
// glims is CheckBox1's tick.
Settings settingsOf(const TForm1 &f)
{
    return {f.RadioGroup1->ItemIndex(), f.Source->Text(),
            f.DAT_Source->Text(),       f.Prefix_edit->Text(),
            f.extention_edit->Text(),   f.Cycle->Text(),
            f.GridDest->Text(),         f.ResolvDest->Text(),
            f.InfoToLis_Edit->Text(),   f.InfoToLISPrefix_Edit->Text(),
            f.IsVisible->Text(),        f.CheckBox1->isChecked()};
}

// Rows 1 to 3 of one grid column, below header row 0.
std::array<QString, 3> column(const TForm1 &f, int col)
{
    return {f.Com_Grid->Cells(col, 1), f.Com_Grid->Cells(col, 2), f.Com_Grid->Cells(col, 3)};
}

// Writes the mark, then each UTF-16 code unit in the chosen byte order. "€" (unit 0x20AC) becomes
// 20 AC big-endian and AC 20 little-endian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

class LoadConfig : public FormFixture {
protected:
    // LoadedEncoding changes the process code page, so it is reset to UTF-8 before the base
    // teardown. Otherwise later tests would read their files under that page.
    void TearDown() override
    {
        os::setSystemCodePage(os::CodePage::Utf8);
        FormFixture::TearDown();
    }

    // config.ini is read during start(), so it must be written first.
    void startWith(const QByteArray &config)
    {
        withShippedTable();
        writeFile("config.ini", config);
        start();
    }

    void expectColumnWidths(int w0, int w1, int w2) const
    {
        EXPECT_EQ(form->Com_Grid->ColWidths(0), w0);
        EXPECT_EQ(form->Com_Grid->ColWidths(1), w1);
        EXPECT_EQ(form->Com_Grid->ColWidths(2), w2);
    }

    // The window as the rest of the creation handler leaves it when no language was loaded.
    void expectLoadedWithoutLanguage() const
    {
        // The streamed message is built only when the check fails, that is when dialogs is not
        // empty, so front() is never taken on an empty list.
        EXPECT_TRUE(dialogs.empty()) << dialogs.front().text.toStdString();
        EXPECT_EQ(form->Label6->text(), existsText);
        // -1 means no language item is selected, so the choice never ran.
        EXPECT_EQ(form->RG_langue->ItemIndex(), -1);
        EXPECT_EQ(form->Memo2->Lines(), QStringList({warning1, warning2}));
        // Widths written late in the creation handler. A load ended by an error leaves 256 for
        // every column, as in BadCount.
        expectColumnWidths(150, 1000, 50);
    }

    // Absolute form of the name against the current folder, as the error message shows it.
    QString fullConfigPath() const { return QDir::current().absoluteFilePath("config.ini"); }
};

using LoadConfigTest = LoadConfig;

struct AbsentRow {
    const char *name;
    bool folder;
};

class NoConfigFile : public LoadConfig, public ::testing::WithParamInterface<AbsentRow> {};

TEST_P(NoConfigFile, NothingIsLoaded)
{
    // A folder bearing the name counts as no file. There is no dialog and no status, Memo1 keeps
    // its default line, and every setting keeps its default.
    withShippedTable();
    if (GetParam().folder) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("config.ini"));
    }
    start();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(form->Label6->text(), "");
    EXPECT_EQ(form->Memo1->Lines(), QStringList{"Memo1"});
    EXPECT_FALSE(form->AdvComboBox1->isVisibleTo(form.get()));
    EXPECT_EQ(settingsOf(*form), Settings{});
    EXPECT_EQ(form->Memo2->Lines(), QStringList({warning1, warning2}));
}

INSTANTIATE_TEST_SUITE_P(Start, NoConfigFile,
                         ::testing::Values(AbsentRow{"NoFile", false}, AbsentRow{"FolderOfThatName", true}),
                         rowName);

struct SettingsRow {
    const char *name;
    QByteArray config;
    void (*expect)(Settings &);
};

class LoadedSettings : public LoadConfig, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(LoadedSettings, ApplyEveryMatchingKeyInFileOrder)
{
    startWith(GetParam().config);
    // Starts from the defaults; the row's function applies only the changes it expects.
    Settings expected;
    GetParam().expect(expected);
    EXPECT_EQ(settingsOf(*form), expected);
    // No count line appears in these rows, so the count combo stays hidden.
    EXPECT_FALSE(form->AdvComboBox1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Instr_panel->isVisibleTo(form.get()));
    EXPECT_EQ(n_instr, 0);
    expectLoadedWithoutLanguage();
}

// For rows whose file changes no setting.
void unchanged(Settings &) {}

// Keys match case-sensitively and only with no blank before "=". A one-line file applies nothing,
// even with keys on it. Visible is never read, and an unknown language code does nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedSettings,
    ::testing::Values(
        SettingsRow{"EmptyFile", "", unchanged}, SettingsRow{"MainAlone", "[Main]", unchanged},
        SettingsRow{"MarkAlone", "\xEF\xBB\xBF", unchanged},
        SettingsRow{"KeysOnLineZero", "Prefix=X Language=fr Autores=YES\r\n", unchanged},
        SettingsRow{"VisibleIsNotRead", "[Main]\r\nVisible=YES\r\n", unchanged},
        SettingsRow{"UnknownCodesAndOtherCase",
                    "[Main]\r\nLanguage=de\r\nlanguage=fr\r\nLanguage=FR\r\nLanguage = fr\r\nprefix=x\r\n"
                    "Cycle =5\r\nAUTORES=YES\r\nAutores=both\r\nInstrCount=2\r\n",
                    unchanged},
        SettingsRow{"BlanksAndEqualsSignsKept", "[Main]\r\nPrefix= RE \r\nCycle=a = b=\r\nSource=\r\n",
                    [](Settings &s) {
                        // The value is everything after the key's "=" up to the line end. The
                        // blanks of " RE " and every later "=" of "a = b=" stay, and an empty
                        // value empties Source.
                        s.prefix = " RE ";
                        s.cycle = "a = b=";
                        s.source = "";
                    }},
        SettingsRow{"TwoKeysOnOneLine", "[Main]\r\nCycle=30 Extension=dat\r\n",
                    [](Settings &s) {
                        // A key is also found inside another key's line. "Cycle=30 Extension=dat"
                        // gives Cycle "30 Extension=dat" and Extension "dat".
                        s.extension = "dat";
                        s.cycle = "30 Extension=dat";
                    }},
        SettingsRow{"KeyInsideAnotherValue", "[Main]\r\nGridDest=/g/Source=/s\r\n",
                    [](Settings &s) {
                        // "Source=" inside GridDest's value sets Source to "/s" as well.
                        s.gridDest = "/g/Source=/s";
                        s.source = "/s";
                    }},
        SettingsRow{"KeysThatEndInAnother", "[Main]\r\nDAT_Source=/d\r\nInfoToLisPrefix=P\r\n",
                    [](Settings &s) {
                        // Yet "DAT_Source=" sets no Source, "InfoToLisPrefix=" sets no InfoToLis,
                        // and CheckBox1 stays unticked.
                        s.datSource = "/d";
                        s.infoToLisPrefix = "P";
                    }},
        SettingsRow{"InfoToLisEmptyStillTicks", "[Main]\r\nInfoToLis=\r\n",
                    [](Settings &s) {
                        // The InfoToLis key alone ticks CheckBox1, even with an empty value.
                        s.infoToLis = "";
                        s.glims = true;
                    }},
        SettingsRow{
            "RepeatedKeysLastWins",
            "[Main]\r\nPrefix=A\r\nAutores=BOTH\r\nInfoToLis=/1\r\nPrefix=B\r\nAutores=YES\r\nInfoToLis=/2\r\n",
            [](Settings &s) {
                // Later lines overwrite earlier ones: Autores "BOTH" gives index 2, then "YES"
                // gives 1.
                s.prefix = "B";
                s.autores = 1;
                s.infoToLis = "/2";
                s.glims = true;
            }},
        SettingsRow{"LastLineWithoutBreak", "[Main]\r\nAutores=BOTH", [](Settings &s) { s.autores = 2; }},
        SettingsRow{"LoneCarriageReturns", "[Main]\rPrefix=A\rCycle=5\r",
                    [](Settings &s) {
                        // A lone CR ends a line just as LF and CRLF do, and blank lines between
                        // them are skipped.
                        s.prefix = "A";
                        s.cycle = "5";
                    }},
        SettingsRow{"LoneLineFeeds", "[Main]\nPrefix=A\nCycle=5",
                    [](Settings &s) {
                        s.prefix = "A";
                        s.cycle = "5";
                    }},
        SettingsRow{"MixedBreaksAndBlankLines", "[Main]\n\rPrefix=A\r\n\r\nCycle=5\n",
                    [](Settings &s) {
                        s.prefix = "A";
                        s.cycle = "5";
                    }}),
    rowName);

struct EncodingRow {
    const char *name;
    os::CodePage codePage;
    QByteArray config;
    QString prefix;
};

class LoadedEncoding : public LoadConfig, public ::testing::WithParamInterface<EncodingRow> {};

TEST_P(LoadedEncoding, MarkChoosesTheDecodingElseTheCodePage)
{
    // The code page is set before start(), since the file is decoded while starting.
    os::setSystemCodePage(GetParam().codePage);
    startWith(GetParam().config);
    EXPECT_EQ(form->Prefix_edit->Text(), GetParam().prefix);
    EXPECT_EQ(form->Cycle->Text(), "5");
    // The mark is not part of the first line.
    EXPECT_EQ(form->Memo1->Lines(), QStringList({"[Main]", "Prefix=" + GetParam().prefix, "Cycle=5"}));
    expectLoadedWithoutLanguage();
}

// Contains "€", which has no Latin-1 code, besides accented letters.
const QString accented = QStringLiteral(u"/données/é€");

// A mark chooses the decoding whatever the code page. Without one, the code page decides: the
// UTF-8 bytes of "é" read under Windows-1252 give the two characters "Ã©".
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedEncoding,
    ::testing::Values(
        EncodingRow{"Utf8MarkUnderWindows1252", os::CodePage::Windows1252,
                    "\xEF\xBB\xBF" + ("[Main]\r\nPrefix=" + accented + "\r\nCycle=5\r\n").toUtf8(), accented},
        EncodingRow{"Utf16LittleEndian", os::CodePage::Utf8,
                    utf16("[Main]\r\nPrefix=" + accented + "\r\nCycle=5\r\n", false), accented},
        EncodingRow{"Utf16BigEndian", os::CodePage::Windows1252,
                    utf16("[Main]\nPrefix=" + accented + "\nCycle=5", true), accented},
        EncodingRow{"Utf8WithoutMarkUnderUtf8", os::CodePage::Utf8,
                    "[Main]\r\nPrefix=\xC3\xA9\r\nCycle=5\r\n", QStringLiteral(u"é")},
        EncodingRow{"Utf8WithoutMarkUnderWindows1252", os::CodePage::Windows1252,
                    "[Main]\r\nPrefix=\xC3\xA9\r\nCycle=5\r\n", QStringLiteral(u"Ã©")},
        EncodingRow{"Windows1252Bytes", os::CodePage::Windows1252, "[Main]\r\nPrefix=\xE9\x80\r\nCycle=5\r\n",
                    QStringLiteral(u"é€")}),
    rowName);

struct LanguageRow {
    const char *name;
    QByteArray config;
    int index;
    QString status;
};

class LoadedLanguage : public LoadConfig, public ::testing::WithParamInterface<LanguageRow> {};

// French and Dutch leave the language choice's "[Main]"; English gets the warning over it.
TEST_P(LoadedLanguage, RunsTheLanguageChoiceBeforeTheWarningStep)
{
    startWith(GetParam().config);
    EXPECT_TRUE(dialogs.empty());
    // The last Language line stands, and "uk" selects item 0.
    EXPECT_EQ(form->RG_langue->ItemIndex(), GetParam().index);
    EXPECT_EQ(form->Label6->text(), GetParam().status);
    EXPECT_TRUE(form->AdvComboBox1->isVisibleTo(form.get()));
    // French and Dutch keep the memo as the choice reset it. English ends with the warning lines
    // at font size 18.
    if (GetParam().index > 0) {
        EXPECT_EQ(form->Memo2->Text(), "[Main]\r\n");
        EXPECT_EQ(form->Memo2->FontSize(), 8);
    } else {
        EXPECT_EQ(form->Memo2->Lines(), QStringList({warning1, warning2}));
        EXPECT_EQ(form->Memo2->FontSize(), 18);
    }
    // Prefix applies whether its line stands above or below the language lines.
    EXPECT_EQ(form->Prefix_edit->Text(), "P");
    EXPECT_EQ(n_instr, 0);
    expectColumnWidths(150, 1000, 50);
}

// When all three keys share one line, Dutch stands and Prefix still applies.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedLanguage,
    ::testing::Values(
        LanguageRow{"French", "[Main]\r\nLanguage=fr\r\nPrefix=P\r\n", 1, "Le fichier config.ini existe"},
        LanguageRow{"Dutch", "[Main]\r\nPrefix=P\r\nLanguage=nl\r\n", 2, "Bestand config.ini bestaat"},
        LanguageRow{"English", "[Main]\r\nLanguage=uk\r\nPrefix=P\r\n", 0, existsText},
        LanguageRow{"FrenchTwice", "[Main]\r\nLanguage=fr\r\nPrefix=P\r\nLanguage=fr\r\n", 1,
                    "Le fichier config.ini existe"},
        LanguageRow{"FrenchThenDutch", "[Main]\r\nLanguage=fr\r\nLanguage=nl\r\nPrefix=P\r\n", 2,
                    "Bestand config.ini bestaat"},
        LanguageRow{"DutchThenEnglishOnOneLine", "[Main]\r\nLanguage=nl Language=uk Prefix=P\r\n", 2,
                    "Bestand config.ini bestaat"}),
    rowName);

// Counts the changes of Memo2's text while a window is built: the filter meets Memo2 by name at
// its first event, before the creation handler runs, and follows its text from then on.
class MemoChangeCounter : public QObject {
public:
    int changes = 0;

protected:
    // Installed on the application, the filter sees events of every object. The first TMemo named
    // Memo2 is hooked once, and later events pass through untouched.
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (!m_memo && watched->objectName() == QLatin1String("Memo2")) {
            if (auto *memo = qobject_cast<TMemo *>(watched)) {
                m_memo = memo;
                // Counts each text change from then on, for as long as the counter lives.
                connect(memo, &QPlainTextEdit::textChanged, this, [this] { ++changes; });
            }
        }
        return false;
    }

private:
    // The QPointer turns null if the memo is destroyed, so no dangling pointer remains.
    QPointer<TMemo> m_memo;
};

// Selecting the item already chosen runs nothing, so a repeated line costs no second run.
TEST_F(LoadConfigTest, SameLanguageTwiceRunsTheChoiceOnce)
{
    // The filter is active only while starting. The window is destroyed before returning, so the
    // next start builds a new Memo2 for a new counter.
    const auto changesWhileStarting = [this](const QByteArray &config) {
        MemoChangeCounter counter;
        qApp->installEventFilter(&counter);
        startWith(config);
        qApp->removeEventFilter(&counter);
        EXPECT_TRUE(dialogs.empty());
        form.reset();
        return counter.changes;
    };
    const int once = changesWhileStarting("[Main]\r\nLanguage=fr\r\n");
    EXPECT_GT(once, 0);
    // The second "fr" selects the item already chosen, so it adds no change.
    EXPECT_EQ(changesWhileStarting("[Main]\r\nLanguage=fr\r\nCycle=1\r\nLanguage=fr\r\n"), once);
    // A different language runs the choice a second time, doubling the count.
    EXPECT_EQ(changesWhileStarting("[Main]\r\nLanguage=fr\r\nLanguage=nl\r\n"), 2 * once);
}

// pauses is the number of grid preparations with a count above 0, each taking at least 500 ms.
// rows is the grid's row count, and labels and paths are columns 0 and 1 of rows 1 to 3.
struct CountRow {
    const char *name;
    QByteArray config;
    QString comboText;
    int count;
    bool panel;
    int rows;
    std::array<QString, 3> labels;
    std::array<QString, 3> paths;
    int pauses;
};

class LoadedCount : public LoadConfig, public ::testing::WithParamInterface<CountRow> {};

// Each count line prepares the grid once, with its pause above 0; the traces follow the last.
TEST_P(LoadedCount, PreparesTheGridThenTakesTheTraceLinesItAllows)
{
    QElapsedTimer clock;
    clock.start();
    startWith(GetParam().config);
    // For example, TwoCountLinesLaterStands expects 2 pauses, so at least 1000 ms.
    EXPECT_GE(clock.elapsed(), 500 * GetParam().pauses);
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().text.toStdString();
    EXPECT_TRUE(form->AdvComboBox1->isVisibleTo(form.get()));
    EXPECT_EQ(form->AdvComboBox1->Text(), GetParam().comboText);
    EXPECT_EQ(n_instr, GetParam().count);
    EXPECT_EQ(form->Instr_panel->isVisibleTo(form.get()), GetParam().panel);
    EXPECT_EQ(form->Label2->isVisibleTo(form.get()), GetParam().panel);
    // The path header is written only when the panel is shown.
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), GetParam().panel ? pathHeader : QString());
    EXPECT_EQ(form->Com_Grid->RowCount(), GetParam().rows);
    EXPECT_EQ(column(*form, 0), GetParam().labels);
    EXPECT_EQ(column(*form, 1), GetParam().paths);
    EXPECT_EQ(form->Memo2->Lines(), QStringList({warning1, warning2}));
    expectColumnWidths(150, 1000, 50);
}

const std::array<QString, 3> noCells{"", "", ""};

// Trace lines apply after the last count wherever they stand, so traVision1 above the count still
// fills row 1. "traVision2:" with a colon is taken, but a line with a leading blank is not, which
// leaves the default path. A count of 1 ignores traVision2, and 0 takes none. " 2" with a leading
// blank is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadedCount,
    ::testing::Values(
        CountRow{
            "FiveTakesThreeTracesAboveAndBelow",
            "[Main]\r\ntraVision1=/t1\r\n[Multi]\r\ninstrCount=5\r\ntraVision2:/t2\r\n traVision3=/t3\r\n",
            "5",
            5,
            true,
            7,
            {"tra Vision 1", "tra Vision 2", "tra Vision 3"},
            {"/t1", "/t2", "trace Vision 3 path"},
            1},
        CountRow{"OneIgnoresTheSecondTrace",
                 "[Main]\r\ninstrCount=1\r\ntraVision1=/t1\r\ntraVision2=/t2\r\n",
                 "1",
                 1,
                 true,
                 3,
                 {"tra Vision 1", "", ""},
                 {"/t1", "", ""},
                 1},
        CountRow{"ZeroTakesNoTrace", "[Main]\r\ninstrCount=0\r\ntraVision1=/t1\r\n", "0", 0, false, 11,
                 noCells, noCells, 0},
        CountRow{"ThreeThenZeroKeepsThePanel", "[Main]\r\ninstrCount=3\r\ntraVision1=/t1\r\ninstrCount=0\r\n",
                 "0", 0, true, 7, noCells, noCells, 1},
        CountRow{"TwoCountLinesLaterStands",
                 "[Main]\r\ninstrCount=1\r\ninstrCount= 2\r\ntraVision2=/t2\r\n",
                 " 2",
                 2,
                 true,
                 5,
                 {"tra Vision 1", "tra Vision 2", ""},
                 {"trace Vision 1 path", "/t2", ""},
                 2}),
    rowName);

struct BadCountRow {
    const char *name;
    QByteArray config;
    QString comboText;
    int count;
    bool panel;
};

class BadCount : public LoadConfig, public ::testing::WithParamInterface<BadCountRow> {};

// The conversion error ends the loading and the creation handler: nothing after it applies.
TEST_P(BadCount, ShowsTheErrorAndLoadsNothingElse)
{
    startWith(GetParam().config);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Error);
    // The error text puts two single quotes on each side of the combo text.
    EXPECT_EQ(dialogs[0].text, "''" + GetParam().comboText + "'' n'est pas une valeur entière valide.");
    EXPECT_EQ(form->Label6->text(), existsText);
    EXPECT_TRUE(form->AdvComboBox1->isVisibleTo(form.get()));
    EXPECT_EQ(form->AdvComboBox1->Text(), GetParam().comboText);
    // AfterAGoodCount keeps the n_instr and the panel left by the earlier good count.
    EXPECT_EQ(n_instr, GetParam().count);
    EXPECT_EQ(form->Instr_panel->isVisibleTo(form.get()), GetParam().panel);
    EXPECT_EQ(column(*form, 0), noCells);
    EXPECT_EQ(column(*form, 1), noCells);
    // Even keys above the bad line, such as Prefix=X in Word, stay at their defaults.
    EXPECT_EQ(settingsOf(*form), Settings{});
    EXPECT_EQ(form->RG_langue->ItemIndex(), -1);
    EXPECT_EQ(form->Memo2->Text(), "");
    // The handler stopped before the language, the memo and the column widths, so each column
    // keeps 256.
    expectColumnWidths(256, 256, 256);
}

// A trailing blank fails, though a leading one passes in LoadedCount. The NUL row gives its
// length, 24, so the literal's embedded NUL and what follows it are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, BadCount,
    ::testing::Values(
        BadCountRow{"Word", "[Main]\r\nPrefix=X\r\ninstrCount=abc\r\nLanguage=fr\r\ntraVision1=/t\r\n", "abc",
                    0, false},
        BadCountRow{"EmptyValue", "[Main]\r\nAutores=YES\r\n[Multi]\r\ninstrCount=\r\n", "", 0, false},
        BadCountRow{"TrailingBlank", "[Main]\r\ninstrCount=2 \r\nLanguage=nl\r\n", "2 ", 0, false},
        BadCountRow{"Nul", QByteArray("[Main]\r\ninstrCount=\0 2\r\n", 24), QString(QChar(u'\0')) + " 2", 0,
                    false},
        BadCountRow{"AfterAGoodCount",
                    "[Main]\r\ninstrCount=1\r\nCycle=9\r\ninstrCount=x\r\ntraVision1=/t\r\n", "x", 1, true}),
    rowName);

struct UnopenableRow {
    const char *name;
    // Makes "config.ini" unopenable; false when this system cannot.
    bool (*make)(const QString &path);
    // The text that follows the path in the error message.
    const char *reason;
};

bool openFails(const char *path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer. Any descriptor that does
    // open is closed at once.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    return fd < 0;
}

// Root reads any file whatever its mode, but not a write-only setting under /proc/sys.
bool makeUnreadable(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::getuid() == 0) {
        const char *writeOnly = "/proc/sys/vm/compact_memory";
        // Links the name to the write-only setting, but only if opening that setting really fails
        // for this user.
        return openFails(writeOnly) && ::symlink(writeOnly, name.constData()) == 0;
    }
    QFile file(path);
    // Writes real content, then clears every permission bit.
    if (!file.open(QIODevice::WriteOnly) || file.write("[Main]\r\nPrefix=X\r\n") <= 0)
        return false;
    file.close();
    // True only if opening now fails, since a user with override rights could still read the file.
    return ::chmod(name.constData(), 0) == 0 && openFails(name.constData());
}

bool makePipe(const QString &path)
{
    // A named pipe, readable and writable by the owner only.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Reading it would never end.
bool makeDevice(const QString &path)
{
    return ::symlink("/dev/zero", QFile::encodeName(path).constData()) == 0;
}

bool makeOversize(const QString &path)
{
    QFile file(path);
    // resize pads with zero bytes up to one byte more than the reader's limit.
    return file.open(QIODevice::WriteOnly) && file.write("[Main]\r\nPrefix=X\r\n") > 0
           && file.resize(config_reader::maxFileSize + 1);
}

class UnopenableFile : public LoadConfig, public ::testing::WithParamInterface<UnopenableRow> {};

TEST_P(UnopenableFile, ShowsTheErrorWithTheFullPath)
{
    withShippedTable();
    // The test is skipped where the row's maker cannot produce such a file.
    if (!GetParam().make(path("config.ini")))
        GTEST_SKIP() << "no way to make a file unreadable for this user here";
    start();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Error);
    // The message carries the absolute path and then the reason after ". ".
    EXPECT_EQ(dialogs[0].text,
              QStringLiteral("Cannot open file \"%1\". %2.").arg(fullConfigPath(), GetParam().reason));
    // The status still says the file exists even though it cannot be opened.
    EXPECT_EQ(form->Label6->text(), existsText);
    EXPECT_EQ(form->Memo1->Lines(), QStringList{"Memo1"});
    EXPECT_FALSE(form->AdvComboBox1->isVisibleTo(form.get()));
    EXPECT_EQ(settingsOf(*form), Settings{});
    EXPECT_EQ(form->Memo2->Text(), "");
    // As with a bad count, the handler stops before writing the column widths.
    expectColumnWidths(256, 256, 256);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableFile,
    ::testing::Values(UnopenableRow{"PermissionDenied", makeUnreadable, "Permission denied"},
                      UnopenableRow{"Pipe", makePipe, "Not a regular file"},
                      UnopenableRow{"Device", makeDevice, "Not a regular file"},
                      UnopenableRow{"LargerThanAnyConfiguration", makeOversize, "File larger than 1 MiB"}),
    rowName);

// Composed and saved by the window, then read back by a new start: all but "Visible" returns.
TEST_F(LoadConfigTest, SavedFileGivesBackEverythingButVisible)
{
    withShippedTable();
    start();
    TForm1 &first = *form;
    // Autores item 2 should come back. Visible "YES" is set here but is not expected back.
    first.RadioGroup1->SetItemIndex(2);
    first.IsVisible->SetText("YES");
    first.Source->SetText(accented + "/src");
    first.DAT_Source->SetText("/dat = raw");
    first.Prefix_edit->SetText(" PR ");
    first.extention_edit->SetText("ext");
    first.Cycle->SetText("45");
    first.GridDest->SetText("/grid");
    first.ResolvDest->SetText("/resolved");
    first.InfoToLis_Edit->SetText("/lis");
    first.InfoToLISPrefix_Edit->SetText("LP");
    first.CheckBox1->setChecked(true);
    first.RG_langue->SetItemIndex(2);
    first.AdvComboBox1->SetText("3");
    // Calls the change handler by hand so the grid is prepared for the count of 3.
    first.AdvComboBox1Change(&first);
    for (int row = 1; row <= 3; ++row)
        first.Com_Grid->SetCells(1, row, QStringLiteral("/trace %1").arg(row));
    // Button3Click composes the text and Button4Click saves it, so the order matters.
    first.Button3Click(&first);
    first.Button4Click(&first);
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(dialogs[0].text, "config.ini correctly saved ;-)");
    // Expected values are read from the first window, with visible set back to its default "NO"
    // because Visible is never read.
    Settings expected = settingsOf(first);
    expected.visible = "NO";
    // Destroys the first window; first is not used after this. dialogs is cleared so only the
    // second start's dialogs are checked.
    form.reset();
    dialogs.clear();

    // The new window reads the file the first one saved.
    start();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(settingsOf(*form), expected);
    EXPECT_EQ(form->RG_langue->ItemIndex(), 2);
    EXPECT_EQ(form->AdvComboBox1->Text(), "3");
    EXPECT_EQ(n_instr, 3);
    EXPECT_EQ(column(*form, 1), (std::array<QString, 3>{"/trace 1", "/trace 2", "/trace 3"}));
    // The language follows the count, so its header stands over the grid preparation's.
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), "vul het juiste pad in...");
    // The memo holds the Dutch choice's reset text rather than the warning lines.
    EXPECT_EQ(form->Memo2->Text(), "[Main]\r\n");
}

} // namespace
