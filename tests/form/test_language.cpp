// The language choice: which rows of the translation table reach which texts of the window,
// the status text by the state of "config.ini" at the moment of the choice, and what it
// leaves alone.
#include "form/captions.h"
#include "support/form_fixture.h"

#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Joins the test data folder, a string-literal macro pasted in at compile time, with "/form/" and
// the given name. For example, data("lang_edges.xls") gives that folder followed by
// "/form/lang_edges.xls".
QString data(const char *name)
{
    return QStringLiteral(BRIM_TEST_DATA "/form/") + QString::fromUtf8(name);
}

// Decodes the bytes as UTF-8. An expected text written with accents in this source, such as
// "Réduire", then compares equal to the window's characters instead of a Latin-1 reading of its
// bytes.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Every text the language choice may replace, read back by its key.
const std::map<QString, std::function<QString(TForm1 &)>> &targetTexts()
{
    // Built once, on the first call, and kept for the rest of the run. Each lambda reads the
    // window only when it is called, so the same map serves before and after a choice. The keys
    // are the translation table's own keys, and "com_grid" reads column 1 of row 0, the grid's
    // path header.
    static const std::map<QString, std::function<QString(TForm1 &)>> texts{
        {"Label6.Caption", [](TForm1 &f) { return f.Label6->text(); }},
        {"AdvComboBox1.LabelCaption", [](TForm1 &f) { return f.AdvComboBox1->LabelCaption(); }},
        {"MainMenu1.Instructions1", [](TForm1 &f) { return f.MainMenu1->actions().at(0)->text(); }},
        {"Prefix_edit.LabelCaption", [](TForm1 &f) { return f.Prefix_edit->LabelCaption(); }},
        {"extention_edit.LabelCaption", [](TForm1 &f) { return f.extention_edit->LabelCaption(); }},
        {"Cycle.LabelCaption", [](TForm1 &f) { return f.Cycle->LabelCaption(); }},
        {"GridDest.LabelCaption", [](TForm1 &f) { return f.GridDest->LabelCaption(); }},
        {"ResolvDest.LabelCaption", [](TForm1 &f) { return f.ResolvDest->LabelCaption(); }},
        {"DAT_Source.LabelCaption", [](TForm1 &f) { return f.DAT_Source->LabelCaption(); }},
        {"Source.LabelCaption", [](TForm1 &f) { return f.Source->LabelCaption(); }},
        {"Label1.Caption", [](TForm1 &f) { return f.Label1->text(); }},
        {"Label2.Caption", [](TForm1 &f) { return f.Label2->text(); }},
        {"InfoToLISPrefix_Edit.LabelCaption",
         [](TForm1 &f) { return f.InfoToLISPrefix_Edit->LabelCaption(); }},
        {"InfoToLis_Edit.LabelCaption", [](TForm1 &f) { return f.InfoToLis_Edit->LabelCaption(); }},
        {"Label5.Caption", [](TForm1 &f) { return f.Label5->text(); }},
        {"Button5.Caption", [](TForm1 &f) { return f.Button5->text(); }},
        {"Button4.Caption", [](TForm1 &f) { return f.Button4->text(); }},
        {"Button3.Caption", [](TForm1 &f) { return f.Button3->text(); }},
        {"com_grid", [](TForm1 &f) { return f.Com_Grid->Cells(1, 0); }},
    };
    return texts;
}

// Snapshot of every keyed text as it stands now. Comparing two snapshots with == fails on a single
// changed text, and gtest then prints both maps key by key.
std::map<QString, QString> keyedTexts(TForm1 &form)
{
    std::map<QString, QString> texts;
    for (const auto &[key, read] : targetTexts())
        texts[key] = read(form);
    return texts;
}

// The texts no language choice may touch.
QStringList untouchedTexts(TForm1 &form)
{
    // The order of this list is fixed because two readings are compared element by element. Adding
    // or moving an entry here changes both readings alike, so the check stays valid.
    QStringList texts{form.windowTitle(),        form.Label7->text(),    form.RG_langue->title(),
                      form.RadioGroup1->title(), form.CheckBox1->text(), form.IsVisible->LabelCaption(),
                      form.Button1->text(),      form.Button2->text(),   form.Button6->text()};
    // Every item of both radio groups, so a translated item text would show up as a change.
    texts << form.RG_langue->Items() << form.RadioGroup1->Items();
    // Both the tooltip and the entered value of each edit; a choice must leave all of them as they
    // were.
    for (TAdvEdit *edit :
         {form.Prefix_edit, form.extention_edit, form.IsVisible, form.Cycle, form.InfoToLISPrefix_Edit})
        texts << edit->toolTip() << edit->Text();
    // Every cell of the first 12 rows and 3 columns except column 1 of row 0, which the "com_grid"
    // key may rewrite. That is 36 cells less that one, so 35 texts.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 3; ++col)
            if (col != 1 || row != 0)
                texts << form.Com_Grid->Cells(col, row);
    return texts;
}

class Language : public FormFixture {
protected:
    // The table has to be copied under the name "traduction.xls" before start(), because the
    // window reads it while starting. A copy made afterwards would not be seen.
    TForm1 &startWith(const char *table)
    {
        copyIn(data(table), "traduction.xls");
        return start();
    }
    // Setting the index runs the language choice only when it differs from the current index, as
    // PickingTheChosenItemAgainRunsNothing shows.
    void choose(int index) { form->RG_langue->SetItemIndex(index); }
    // Every choice that runs leaves Memo2 holding only "[Main]" and a CRLF, in font size 8,
    // whatever it held before.
    void expectFreshMemo()
    {
        EXPECT_EQ(form->Memo2->Text(), "[Main]\r\n");
        EXPECT_EQ(form->Memo2->FontSize(), 8);
    }
};

// The window's table and this test's own reading of each text agree key for key.
TEST(TranslatedCaptions, EveryKeyOnceAndReadBackByTheTest)
{
    std::set<QString> keys;
    // The lookup must return this very entry. If a key appeared twice, the lookup would give the
    // earlier entry's address and fail for the later one.
    for (const TranslatedCaption &entry : translatedCaptions()) {
        EXPECT_EQ(findCaption(entry.key), &entry) << entry.key.toString().toStdString();
        EXPECT_TRUE(targetTexts().count(entry.key.toString())) << entry.key.toString().toStdString();
        keys.insert(entry.key.toString());
    }
    // The set drops duplicates, so an equal size means every key is distinct. An equal size with
    // the readers, each key being among them, means the two key sets are the same.
    EXPECT_EQ(keys.size(), translatedCaptions().size());
    EXPECT_EQ(keys.size(), targetTexts().size());
}

struct KeyCase {
    const char *name;
    const char *key;
    const char *found; // the key of the caption found, or null
};

// gtest calls this to print a parameter in failure messages; only the row's name is printed.
void PrintTo(const KeyCase &row, std::ostream *os)
{
    *os << row.name;
}

class TranslationKeyMatch : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslationKeyMatch, WholeTextExactly)
{
    const TranslatedCaption *caption = findCaption(u8(GetParam().key));
    // When nothing is found, the caption compares as an empty QString, so the "Empty" row would
    // pass this line on its own. The next line checks separately whether anything was found at
    // all.
    EXPECT_EQ(caption ? caption->key.toString() : QString(), u8(GetParam().found ? GetParam().found : ""));
    EXPECT_EQ(caption != nullptr, GetParam().found != nullptr);
}

// Matching is exact and case-sensitive over the whole key. Lower case, a trailing colon, a leading
// blank or a bare prefix find nothing. The grid's key is "com_grid" in lower case, and its control
// name "Com_Grid" does not match. The last argument turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Keys, TranslationKeyMatch,
                         ::testing::Values(KeyCase{"Status", "Label6.Caption", "Label6.Caption"},
                                           KeyCase{"StatusLowerCase", "label6.caption", nullptr},
                                           KeyCase{"StatusTrailingColon", "Label6.Caption:", nullptr},
                                           KeyCase{"StatusLeadingBlank", " Label6.Caption", nullptr},
                                           KeyCase{"StatusPrefixOnly", "Label6", nullptr},
                                           KeyCase{"PathHeaderLowerCase", "com_grid", "com_grid"},
                                           KeyCase{"PathHeaderAsControlName", "Com_Grid", nullptr},
                                           KeyCase{"MenuItem", "MainMenu1.Instructions1",
                                                   "MainMenu1.Instructions1"},
                                           KeyCase{"NeverTranslatedEdit", "IsVisible.LabelCaption", nullptr},
                                           KeyCase{"Empty", "", nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

// With no translation table, the start leaves one error text. A choice still resets Memo2, but it
// changes no keyed text and adds no error, and the count combo stays shown with no attached label.
TEST_F(Language, WithoutTableOnlyTheMemoAndTheCountCombo)
{
    start();
    ASSERT_EQ(errorTexts().size(), 1u);
    const auto before = keyedTexts(*form);
    const QStringList untouched = untouchedTexts(*form);
    // Any index differs from the unset index at start, so this choice runs.
    choose(1);
    expectFreshMemo();
    EXPECT_EQ(keyedTexts(*form), before);
    EXPECT_EQ(untouchedTexts(*form), untouched);
    EXPECT_EQ(form->Label6->text(), "");
    EXPECT_FALSE(form->AdvComboBox1->isHidden());
    EXPECT_EQ(form->AdvComboBox1->Label(), nullptr);
    EXPECT_EQ(errorTexts().size(), 1u);
}

// A sheet holding only its heading row loads without error but gives no row to translate from. The
// choice still resets Memo2, and Button5 keeps its default caption.
TEST_F(Language, OneRowSheetTranslatesNothing)
{
    startWith("lang_one_row.xls");
    ASSERT_TRUE(errorTexts().empty());
    EXPECT_EQ(form->AdvStringGrid1->RowCount(), 10);
    const auto before = keyedTexts(*form);
    choose(0);
    expectFreshMemo();
    EXPECT_EQ(keyedTexts(*form), before);
    EXPECT_EQ(form->Button5->text(), "Reduce");
    EXPECT_FALSE(form->AdvComboBox1->isHidden());
}

// Expected texts after choosing index in lang_edges.xls. status is the missing-file text because
// these cases never make a config.ini.
struct EdgeCase {
    const char *name;
    int index;
    const char *status;
    const char *save;
    const char *glims;
    const char *hint;
    const char *header;
    const char *count;
    const char *cycle;
};

void PrintTo(const EdgeCase &row, std::ostream *os)
{
    *os << row.name;
}

class LanguageEdges : public Language, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LanguageEdges, RowsOfTheTable)
{
    const EdgeCase &c = GetParam();
    startWith("lang_edges.xls");
    ASSERT_TRUE(errorTexts().empty());
    // Each instance starts a new window, so this choice always changes the index and runs.
    choose(c.index);
    expectFreshMemo();
    // The row below "Label6.Caption" is the missing-file status and keys its own target too.
    EXPECT_EQ(form->Label6->text(), u8(c.status));
    EXPECT_EQ(form->Label5->text(), u8(c.status));
    // A key in the first row is a heading; one differing by case or a colon matches nothing.
    EXPECT_EQ(form->Button5->text(), "Reduce");
    EXPECT_EQ(form->Button3->text(), "Validez");
    EXPECT_EQ(form->Button4->text(), u8(c.save));
    EXPECT_EQ(form->Label1->text(), u8(c.glims));
    EXPECT_EQ(form->Label2->text(), u8(c.hint));
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), u8(c.header));
    // Stops the test before Label() is dereferenced below when the combo has no attached label.
    ASSERT_NE(form->AdvComboBox1->Label(), nullptr);
    EXPECT_EQ(form->AdvComboBox1->LabelCaption(), u8(c.count));
    // Even the Dutch row's empty caption leaves the count label shown.
    EXPECT_FALSE(form->AdvComboBox1->Label()->isHidden());
    EXPECT_FALSE(form->AdvComboBox1->isHidden());
    EXPECT_EQ(form->Cycle->LabelCaption(), u8(c.cycle));
    // The menu item keeps its default text in every language of this table.
    EXPECT_EQ(form->MainMenu1->actions().at(0)->text(), "Instructions");
}

// In the French row, the path header is the cell's literal formula text, kept character for
// character rather than worked out. The Dutch row has an empty count caption, and French keeps
// "Cycle (s)" unchanged.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageEdges,
    ::testing::Values(EdgeCase{"English", 0, "Missing en", "Save last", "Glims only:", "Line one\r\nLine two",
                               "Path header", "Count:", "Cycle (s)"},
                      EdgeCase{"French", 1, "Absent fr", "Enregistrer enfin", "Glims seulement :",
                               "Ligne un\r\nLigne deux", "=\"chemin \"&\"correct\"", "Nombre :", "Cycle (s)"},
                      EdgeCase{"Dutch", 2, "Ontbreekt nl", "Laatst opslaan",
                               "Alleen Glims:", "Regel een\r\nRegel twee", "Padkop", "", "Cyclus (s)"}),
    [](const auto &info) { return std::string(info.param.name); });

// The form "config.ini" takes in the test folder at the moment of the choice.
enum class ConfigKind { None, File, Folder, LinkToFile, LinkToFolder, DanglingLink };

struct StatusCase {
    const char *name;
    const char *table;
    ConfigKind config;
    const char *status;
};

void PrintTo(const StatusCase &row, std::ostream *os)
{
    *os << row.name;
}

class LanguageStatus : public Language, public ::testing::WithParamInterface<StatusCase> {
protected:
    // The POSIX calls need the path in the file system's encoding, hence encodeName. A relative
    // link target resolves from the link's own folder, so "target.ini" and "target" are created
    // beside the link.
    void makeConfig(ConfigKind kind)
    {
        const QByteArray config = QFile::encodeName(path("config.ini"));
        switch (kind) {
        case ConfigKind::None: break;
        case ConfigKind::File: writeFile("config.ini", "[Main]\r\n"); break;
        // A folder, not a file, bearing the name.
        case ConfigKind::Folder: ASSERT_TRUE(QDir(dir.path()).mkdir("config.ini")); break;
        case ConfigKind::LinkToFile:
            writeFile("target.ini", "[Main]\r\n");
            ASSERT_EQ(::symlink("target.ini", config.constData()), 0);
            break;
        case ConfigKind::LinkToFolder:
            ASSERT_TRUE(QDir(dir.path()).mkdir("target"));
            ASSERT_EQ(::symlink("target", config.constData()), 0);
            break;
        // The link points at a name that is never created.
        case ConfigKind::DanglingLink: ASSERT_EQ(::symlink("nowhere.ini", config.constData()), 0); break;
        }
    }
};

// config.ini is made after start() and before the choice, so the status comes from its state at
// the choice. The rows show that only a regular file counts as existing, whether reached directly
// or through a link. A folder, a link to a folder or a dangling link gives the missing text.
TEST_P(LanguageStatus, FollowsConfigIniAtTheChoice)
{
    startWith(GetParam().table);
    makeConfig(GetParam().config);
    choose(0);
    EXPECT_EQ(form->Label6->text(), u8(GetParam().status));
    // The label is resized to its new text rather than keeping its old width.
    EXPECT_EQ(form->Label6->size(), form->Label6->sizeHint());
}

// In lang_status_last.xls the status row comes last. With no file the status is empty; with a file
// it is "Here".
INSTANTIATE_TEST_SUITE_P(
    Kinds, LanguageStatus,
    ::testing::Values(StatusCase{"NoFile", "lang_edges.xls", ConfigKind::None, "Missing en"},
                      StatusCase{"File", "lang_edges.xls", ConfigKind::File, "Exists en"},
                      StatusCase{"Folder", "lang_edges.xls", ConfigKind::Folder, "Missing en"},
                      StatusCase{"LinkToFile", "lang_edges.xls", ConfigKind::LinkToFile, "Exists en"},
                      StatusCase{"LinkToFolder", "lang_edges.xls", ConfigKind::LinkToFolder, "Missing en"},
                      StatusCase{"DanglingLink", "lang_edges.xls", ConfigKind::DanglingLink, "Missing en"},
                      StatusCase{"LastRowNoFile", "lang_status_last.xls", ConfigKind::None, ""},
                      StatusCase{"LastRowFile", "lang_status_last.xls", ConfigKind::File, "Here"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Language, StatusIsTakenAtEachChoice)
{
    startWith("lang_edges.xls");
    choose(0);
    EXPECT_EQ(form->Label6->text(), "Missing en");
    writeFile("config.ini", "[Main]\r\n");
    // Writing the file changes nothing on screen; only the next choice reads its state.
    EXPECT_EQ(form->Label6->text(), "Missing en");
    choose(1);
    // The French choice now finds the file and shows that language's "exists" text.
    EXPECT_EQ(form->Label6->text(), "Existe fr");
    ASSERT_TRUE(QFile::remove(path("config.ini")));
    choose(2);
    EXPECT_EQ(form->Label6->text(), "Ontbreekt nl");
}

// With the file present, the Dutch status shows "Hier". Once the file is removed, the French
// choice writes an empty status over it instead of leaving the earlier text.
TEST_F(Language, LastRowStatusEmptiesAnEarlierText)
{
    startWith("lang_status_last.xls");
    writeFile("config.ini", "[Main]\r\n");
    choose(2);
    EXPECT_EQ(form->Label6->text(), "Hier");
    ASSERT_TRUE(QFile::remove(path("config.ini")));
    choose(1);
    EXPECT_EQ(form->Label6->text(), "");
    EXPECT_EQ(form->Button5->text(), u8("Réduire"));
}

TEST_F(Language, PickingTheChosenItemAgainRunsNothing)
{
    startWith("lang_edges.xls");
    // The window must be shown and exposed before the simulated clicks can reach the buttons.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QRadioButton *french = form->RG_langue->Button(1);
    QRadioButton *english = form->RG_langue->Button(0);
    // On the round indicator, which every style counts as the button.
    const auto click = [](QRadioButton *button) {
        // x = 6 at half the button's height lands on the round indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    };

    // The first click changes the index from its start value, so the choice runs.
    click(french);
    ASSERT_EQ(form->RG_langue->ItemIndex(), 1);
    expectFreshMemo();
    EXPECT_EQ(form->Button4->text(), "Enregistrer enfin");

    // Marks Memo2 and Button4 so that any further run of the choice would show by overwriting
    // them.
    form->Memo2->SetLines({"typed by the user"});
    form->Button4->setText("untouched");
    // Neither clicking the chosen item again nor setting the same index runs the choice; both
    // marks survive.
    click(french);
    form->RG_langue->SetItemIndex(1);
    EXPECT_EQ(form->Memo2->Text(), "typed by the user\r\n");
    EXPECT_EQ(form->Button4->text(), "untouched");

    // A different item is a change, so the choice runs and translates again.
    click(english);
    EXPECT_EQ(form->Button4->text(), "Save last");
    form->Memo2->SetLines({"typed again"});
    // Going back to French after English is a change too, so it runs and discards the typed memo
    // text.
    click(french);
    expectFreshMemo();
    EXPECT_EQ(form->Button4->text(), "Enregistrer enfin");
}

// Records the status label's caption at each of its paints.
class PaintLog : public QObject {
public:
    // The filter is installed on the label at construction, so only that label's events reach
    // eventFilter.
    explicit PaintLog(QLabel *status) : m_status(status) { status->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The text read during a Paint event is the text that paint shows.
        if (event->type() == QEvent::Paint)
            texts << m_status->text();
        // Returning false lets the label go on and paint as usual.
        return false;
    }

private:
    // The label is borrowed, not owned; it must outlive the log.
    QLabel *m_status;
};

struct PaintCase {
    const char *name;
    const char *table;
    bool configExists;
    // Runs of paints: so many paints showing that text.
    std::vector<std::pair<int, const char *>> paints;
};

void PrintTo(const PaintCase &row, std::ostream *os)
{
    *os << row.name;
}

class LanguagePaints : public Language, public ::testing::WithParamInterface<PaintCase> {};

// The status label is painted at once for every row visited, whatever its key, showing the
// status text from the status row itself on.
TEST_P(LanguagePaints, StatusLabelAtEveryRow)
{
    const PaintCase &c = GetParam();
    // A null table copies nothing, so the window starts without a translation table.
    if (c.table)
        copyIn(data(c.table), "traduction.xls");
    start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Lets the paints pending from showing finish before the log exists, so only paints caused by
    // the choice are recorded.
    QCoreApplication::processEvents();
    if (c.configExists)
        writeFile("config.ini", "[Main]\r\n");

    PaintLog log(form->Label6);
    // No events are processed after this call, so every logged paint happened synchronously inside
    // the choice.
    choose(0);

    QStringList expected;
    // Expands the runs. {{4, ""}, {8, "Missing en"}} gives four empty texts followed by eight
    // "Missing en", twelve entries in all.
    for (const auto &[count, text] : c.paints)
        for (int i = 0; i < count; ++i)
            expected << u8(text);
    // Joining with "|" makes a mismatch print the whole paint sequence as one readable string.
    EXPECT_EQ(log.texts.join(u'|').toStdString(), expected.join(u'|').toStdString());
    expectFreshMemo();
}

// With no table, or a heading-only sheet, the label paints 9 times with an empty text.
// lang_edges.xls paints 4 empty texts and then 8 with the status.
INSTANTIATE_TEST_SUITE_P(
    Tables, LanguagePaints,
    ::testing::Values(PaintCase{"NoTable", nullptr, false, {{9, ""}}},
                      PaintCase{"OneRowSheet", "lang_one_row.xls", false, {{9, ""}}},
                      PaintCase{"EdgesNoConfig", "lang_edges.xls", false, {{4, ""}, {8, "Missing en"}}},
                      PaintCase{"EdgesWithConfig", "lang_edges.xls", true, {{4, ""}, {8, "Exists en"}}},
                      PaintCase{
                          "StatusLastWithConfig", "lang_status_last.xls", true, {{1, ""}, {1, "Here"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Language, AttachedLabelsFollowTheirCaption)
{
    startWith("lang_edges.xls");
    const QLabel *cycle = form->Cycle->Label();
    // Left edge of the label while it still holds its default caption.
    const int defaultLeft = cycle->x();
    choose(0);
    // The shorter caption ends at the same place, so it starts further right.
    EXPECT_GT(cycle->x(), defaultLeft);
    // QRect::right() is the last pixel column, so right() + 1 is the first column after the label,
    // and the edit starts gap pixels later. For example, a label at x 100 with width 50 has
    // right() 149, so the edit sits at 150 + gap.
    EXPECT_EQ(cycle->geometry().right() + 1 + AttachedLabel::gap, form->Cycle->x());
    EXPECT_EQ(cycle->width(), cycle->sizeHint().width());

    const QLabel *count = form->AdvComboBox1->Label();
    ASSERT_NE(count, nullptr);
    // Both widgets share a parent, so their geometries are in the same coordinates and can be
    // compared.
    EXPECT_EQ(count->parentWidget(), form->AdvComboBox1->parentWidget());
    EXPECT_EQ(count->geometry().right() + 1 + AttachedLabel::gap, form->AdvComboBox1->x());
    // The label's vertical centre matches the combo's within 1 pixel, which allows for rounding
    // with odd heights.
    EXPECT_NEAR(count->geometry().center().y(), form->AdvComboBox1->geometry().center().y(), 1);
}

// The grid preparation writes its own header; the next language choice translates it again.
TEST_F(Language, HeaderAfterTheGridPreparation)
{
    withShippedTable();
    start();
    choose(1);
    // The French choice translates the grid's path header.
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), "veuillez saisir le chemin correct...");
    form->AdvComboBox1->SetText("1");
    // With count "1", Button6Click prepares the grid. It writes its own English header and row
    // label and sets n_instr to 1.
    form->Button6Click(form->Button6);
    ASSERT_EQ(n_instr, 1);
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), "please edit with correct path...");
    EXPECT_EQ(form->Com_Grid->Cells(0, 1), "tra Vision 1");
    // The Dutch choice rewrites only the header. The row label, the panel's visibility and n_instr
    // stay as the preparation left them.
    choose(2);
    EXPECT_EQ(form->Com_Grid->Cells(1, 0), "vul het juiste pad in...");
    EXPECT_EQ(form->Com_Grid->Cells(0, 1), "tra Vision 1");
    EXPECT_FALSE(form->Instr_panel->isHidden());
    EXPECT_EQ(n_instr, 1);
}

// "Validez" leaves a composed text and the save button; a language choice then restarts the
// text and leaves the rest, so a save writes the one line.
TEST_F(Language, ChoiceAfterAComposedText)
{
    startWith("lang_edges.xls");
    choose(0);
    // Composes Memo2's text from the controls and shows the save button.
    form->Button3Click(form->Button3);
    ASSERT_FALSE(form->Button4->isHidden());
    ASSERT_GT(form->Memo2->Lines().size(), 1);
    const int height = form->Memo2->Height();
    // The choice resets the memo's text but keeps the save button shown and the memo's height.
    choose(2);
    expectFreshMemo();
    EXPECT_FALSE(form->Button4->isHidden());
    EXPECT_EQ(form->Memo2->Height(), height);

    // Cleared so that only the save's own dialog is counted.
    dialogs.clear();
    form->Button4Click(form->Button4);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "config.ini correctly saved ;-)");
    QByteArray saved = readFile("config.ini");
    // Drops a leading UTF-8 mark if the save writes one, so the comparison holds either way.
    if (saved.startsWith("\xEF\xBB\xBF"))
        saved.remove(0, 3);
    // The save writes the reset memo's single line, not the earlier composed text.
    EXPECT_EQ(saved, "[Main]\r\n");
}

// The shipped table, read from its text source: every keyed text in every language.
struct TsvTable {
    // One list of cells per non-empty line, split on tabs.
    std::vector<QStringList> rows;

    // A missing or unreadable source gives an empty table, which the test's first ASSERT_GT then
    // rejects.
    static TsvTable load()
    {
        QFile file(QStringLiteral(BRIM_SOURCE_DIR "/resources/traduction.tsv"));
        TsvTable table;
        if (!file.open(QIODevice::ReadOnly))
            return table;
        // Splits on LF only; empty lines are dropped below.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines)
            if (!line.isEmpty())
                table.rows.push_back(line.split(QLatin1Char('\t')));
        return table;
    }
    // A row or column out of range gives an empty QString, so a short line reads as empty cells
    // rather than failing.
    QString cell(size_t row, int col) const
    {
        return row < rows.size() && col < rows[row].size() ? rows[row][col] : QString();
    }
};

// before is chosen first and always differs from index, so the second choice is a change and runs.
struct ShippedCase {
    const char *name;
    int index;
    int before;
};

void PrintTo(const ShippedCase &row, std::ostream *os)
{
    *os << row.name;
}

class ShippedTable : public Language, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedTable, EveryKeyedTextInTheLanguage)
{
    const TsvTable table = TsvTable::load();
    // The table must have more rows than caption keys, since it also holds a heading row and the
    // status row under "Label6.Caption".
    ASSERT_GT(table.rows.size(), translatedCaptions().size());
    withShippedTable();
    start();
    ASSERT_TRUE(errorTexts().empty());
    const QStringList untouched = untouchedTexts(*form);
    const int memoHeight = form->Memo2->Height();
    choose(GetParam().before);
    choose(GetParam().index);
    // Column 0 holds the keys, so language index 0 (English) reads column 1 and Dutch reads column
    // 3.
    const int column = GetParam().index + 1;

    std::set<QString> seen;
    // Row 0 is the heading and is skipped.
    for (size_t row = 1; row < table.rows.size(); ++row) {
        const QString key = table.cell(row, 0);
        // Rows without a key, such as the status row, are skipped here.
        if (key.isEmpty())
            continue;
        ASSERT_TRUE(targetTexts().count(key)) << key.toStdString();
        // No config.ini exists in this test, so Label6 shows the missing-file status, which sits
        // in the row just below its key.
        const QString expected = table.cell(key == "Label6.Caption" ? row + 1 : row, column);
        EXPECT_FALSE(expected.isEmpty()) << key.toStdString();
        // An ellipsis is three full stops, also after an abbreviation.
        EXPECT_FALSE(expected.contains(QStringLiteral("...."))) << key.toStdString();
        EXPECT_EQ(targetTexts().at(key)(*form), expected) << key.toStdString();
        seen.insert(key);
    }
    // Every caption key of the window appears among the table's keyed rows.
    EXPECT_EQ(seen.size(), translatedCaptions().size());

    EXPECT_EQ(untouchedTexts(*form), untouched);
    expectFreshMemo();
    EXPECT_EQ(form->Memo2->Height(), memoHeight);
    // The choice neither hides nor shows panels or buttons, prepares no grid, and leaves OK false.
    EXPECT_TRUE(form->Instr_panel->isHidden());
    EXPECT_TRUE(form->Label2->isHidden());
    EXPECT_TRUE(form->Label5->isHidden());
    EXPECT_TRUE(form->Button3->isHidden());
    EXPECT_TRUE(form->Button4->isHidden());
    EXPECT_FALSE(form->AdvComboBox1->isHidden());
    EXPECT_FALSE(form->AdvComboBox1->Label()->isHidden());
    EXPECT_EQ(n_instr, 0);
    EXPECT_FALSE(OK);

    // Labels sized to their text, attached labels ending just left of their box.
    for (const QLabel *label : {form->Label6, form->Label1, form->Label2, form->Label5})
        EXPECT_EQ(label->size(), label->sizeHint()) << label->objectName().toStdString();
    for (const TAdvEdit *edit :
         {form->Prefix_edit, form->extention_edit, form->Cycle, form->GridDest, form->ResolvDest,
          form->DAT_Source, form->Source, form->InfoToLISPrefix_Edit, form->InfoToLis_Edit}) {
        // Each attached label ends gap pixels before its edit and has exactly its text's width.
        EXPECT_EQ(edit->Label()->geometry().right() + 1 + AttachedLabel::gap, edit->x())
            << edit->objectName().toStdString();
        EXPECT_EQ(edit->Label()->width(), edit->Label()->sizeHint().width())
            << edit->objectName().toStdString();
    }
}

// Each language follows a different one: English after Dutch, French after English, Dutch after
// French.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTable,
                         ::testing::Values(ShippedCase{"English", 0, 2}, ShippedCase{"French", 1, 0},
                                           ShippedCase{"Dutch", 2, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
