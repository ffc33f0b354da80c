// The validate action: the configuration text composed line by line in the memo, each line
// with its CR LF, from the controls as they stand.
#include "os/errors.h"
#include "platform/memo.h"
#include "support/form_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// The memo's text for these lines: each one, the last included, followed by CR LF.
std::string withLineEnds(const QStringList &lines)
{
    // Built as a QString and turned to std::string the same way as composed(), so both sides carry
    // non-ASCII text in the same encoding.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text.toStdString();
}

// The state the grid preparation leaves, set directly: the count, the combo's text and the
// paths of the first three rows.
void instruments(TForm1 &form, int32_t count, const QString &text)
{
    // Sets the shared count directly, without the combo's change handler, so the count and the
    // combo text can differ; "CountTextWrittenAsTyped" relies on this with count 2 and text "02".
    n_instr = count;
    form.AdvComboBox1->SetText(text);
    // Only rows 1 to 3 get paths; the rows expect no more than three trace lines, even for a count
    // of 5.
    for (int row = 1; row <= 3; ++row)
        form.Com_Grid->SetCells(1, row, QStringLiteral("/srv/vision%1/trace").arg(row));
}

class Compose : public FormFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the shipped table is put in place before start(), so the
        // window starts with it.
        FormFixture::SetUp();
        withShippedTable();
        start();
    }

    std::string composed()
    {
        // Click runs the whole validate action; the memo's full text is returned, so any extra or
        // missing line shows in the comparison.
        form->Button3->Click();
        return form->Memo2->Text().toStdString();
    }
};

// setUp changes the started window; lines are the expected memo lines without their line ends,
// which withLineEnds adds.
struct ComposeCase {
    const char *name;
    void (*setUp)(TForm1 &);
    QStringList lines;
};

void PrintTo(const ComposeCase &row, std::ostream *out)
{
    *out << row.name;
}

class ComposeLines : public Compose, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(ComposeLines, MemoHoldsExactlyTheseLines)
{
    GetParam().setUp(*form);
    EXPECT_EQ(composed(), withLineEnds(GetParam().lines));
}

// The default boxes around the language line, for the rows that only change the rest.
const QStringList head{
    "[Main]",    "Autores=NO",    "Visible=NO", "Source=...Source", "DAT_Source=...DAT_Source",
    "Prefix=RE", "Extension=tra", "Cycle=30"};
// head plus tail is the text with no language chosen: the language line, when present, goes
// between "Cycle=30" and "GridDest".
const QStringList tail{"GridDest=...GridDest", "ResolvDest=...ResolvDest"};

INSTANTIATE_TEST_SUITE_P(
    Controls, ComposeLines,
    ::testing::Values(
        ComposeCase{"DefaultsEnglishOneInstrument",
                    [](TForm1 &f) {
                        // The language index picks the code: 0 gives "uk", 1 gives "fr" and 2
                        // gives "nl", as the rows below show.
                        f.RG_langue->SetItemIndex(0);
                        instruments(f, 1, "1");
                    },
                    {"[Main]", "Autores=NO", "Visible=NO", "Source=...Source", "DAT_Source=...DAT_Source",
                     "Prefix=RE", "Extension=tra", "Cycle=30", "Language=uk", "GridDest=...GridDest",
                     "ResolvDest=...ResolvDest", "[Multi]", "instrCount=1", "traVision1=/srv/vision1/trace"}},
        ComposeCase{"EveryLine",
                    [](TForm1 &f) {
                        // The auto-resolution index picks the Autores value: 0 gives NO, 1 YES, 2
                        // BOTH, and -1 leaves the line out, which is why "NoAutoResolutionItem"
                        // drops the first two head lines and puts "[Main]" back.
                        f.RadioGroup1->SetItemIndex(1);
                        f.RG_langue->SetItemIndex(2);
                        // Ticking the box adds the two InfoToLis lines after ResolvDest.
                        f.CheckBox1->setChecked(true);
                        instruments(f, 3, "3");
                    },
                    {"[Main]", "Autores=YES", "Visible=NO", "Source=...Source", "DAT_Source=...DAT_Source",
                     "Prefix=RE", "Extension=tra", "Cycle=30", "Language=nl", "GridDest=...GridDest",
                     "ResolvDest=...ResolvDest", "InfoToLis=...ToGlims", "InfoToLisPrefix=LIS", "[Multi]",
                     "instrCount=3", "traVision1=/srv/vision1/trace", "traVision2=/srv/vision2/trace",
                     "traVision3=/srv/vision3/trace"}},
        ComposeCase{"NoLanguageCountZero", [](TForm1 &f) { instruments(f, 0, "0"); }, head + tail},
        ComposeCase{"French", [](TForm1 &f) { f.RG_langue->SetItemIndex(1); },
                    head + QStringList{"Language=fr"} + tail},
        ComposeCase{"NoAutoResolutionItem", [](TForm1 &f) { f.RadioGroup1->SetItemIndex(-1); },
                    QStringList{"[Main]"} + head.mid(2) + tail},
        ComposeCase{"AutoresBoth",
                    [](TForm1 &f) { f.RadioGroup1->SetItemIndex(2); },
                    {"[Main]", "Autores=BOTH", "Visible=NO", "Source=...Source", "DAT_Source=...DAT_Source",
                     "Prefix=RE", "Extension=tra", "Cycle=30", "GridDest=...GridDest",
                     "ResolvDest=...ResolvDest"}},
        ComposeCase{"EmptyBoxesGiveTheirKeysAlone",
                    [](TForm1 &f) {
                        f.IsVisible->SetText("");
                        f.Cycle->SetText("");
                        f.CheckBox1->setChecked(true);
                        f.InfoToLISPrefix_Edit->SetText("");
                        // An empty combo text gives "instrCount=" alone, while the count of 2
                        // still gives two trace lines; the second one is empty because its cell is
                        // cleared next.
                        instruments(f, 2, "");
                        f.Com_Grid->SetCells(1, 2, "");
                    },
                    {"[Main]", "Autores=NO", "Visible=", "Source=...Source", "DAT_Source=...DAT_Source",
                     "Prefix=RE", "Extension=tra", "Cycle=", "GridDest=...GridDest",
                     "ResolvDest=...ResolvDest", "InfoToLis=...ToGlims", "InfoToLisPrefix=", "[Multi]",
                     "instrCount=", "traVision1=/srv/vision1/trace", "traVision2="}},
        ComposeCase{"BlanksAndEqualsSignsStay",
                    [](TForm1 &f) {
                        // Blanks at either end and equals signs inside a value are written as they
                        // are: nothing is trimmed or escaped.
                        f.Source->SetText("  /data/xml files  ");
                        f.Prefix_edit->SetText("a=b");
                        f.GridDest->SetText("=");
                        f.ResolvDest->SetText(" ");
                        instruments(f, 1, " +1");
                        f.Com_Grid->SetCells(1, 1, " C:\\Vision 1\\tra=x ");
                    },
                    {"[Main]", "Autores=NO", "Visible=NO", "Source=  /data/xml files  ",
                     "DAT_Source=...DAT_Source", "Prefix=a=b", "Extension=tra", "Cycle=30", "GridDest==",
                     "ResolvDest= ", "[Multi]", "instrCount= +1", "traVision1= C:\\Vision 1\\tra=x "}},
        ComposeCase{"CountFiveGivesThreeTraceLines", [](TForm1 &f) { instruments(f, 5, "5"); },
                    head + tail
                        + QStringList{"[Multi]", "instrCount=5", "traVision1=/srv/vision1/trace",
                                      "traVision2=/srv/vision2/trace", "traVision3=/srv/vision3/trace"}},
        ComposeCase{"CountTextWrittenAsTyped", [](TForm1 &f) { instruments(f, 2, "02"); },
                    head + tail
                        + QStringList{"[Multi]", "instrCount=02", "traVision1=/srv/vision1/trace",
                                      "traVision2=/srv/vision2/trace"}},
        ComposeCase{"NegativeCountGivesNoBlock", [](TForm1 &f) { instruments(f, -1, "-1"); }, head + tail}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Compose, CountTextThatDoesNotConvertFollowsTheLastCount)
{
    // Going through the change handler sets the count to 2 before the failing text is tried.
    form->AdvComboBox1->SetText("2");
    form->AdvComboBox1Change(form->AdvComboBox1);
    ASSERT_EQ(n_instr, 2);
    form->Com_Grid->SetCells(1, 1, "/srv/one");
    form->Com_Grid->SetCells(1, 2, "/srv/two");
    form->AdvComboBox1->SetText("2x");
    // "2x" does not convert, so the handler throws and the count stays 2; the compose below still
    // writes the count text as typed, and the expected trace values are empty although rows 1 and
    // 2 were filled before this change.
    EXPECT_THROW(form->AdvComboBox1Change(form->AdvComboBox1), EConvertError);

    EXPECT_EQ(
        composed(),
        withLineEnds(head + tail + QStringList{"[Multi]", "instrCount=2x", "traVision1=", "traVision2="}));
}

TEST_F(Compose, RunningTwiceGivesTheSameTextAndDropsEdits)
{
    form->RG_langue->SetItemIndex(0);
    instruments(*form, 1, "1");
    const std::string first = composed();
    // An added line and a small height stand for hand edits; the second compose must replace both.
    form->Memo2->Append("typed by hand");
    form->Memo2->SetHeight(65);

    EXPECT_EQ(composed(), first);
    // The 14 lines are those of "DefaultsEnglishOneInstrument": 11 in [Main] and 3 in [Multi].
    EXPECT_EQ(form->Memo2->Lines().size(), 14);
    EXPECT_EQ(form->Memo2->Height(), 745);
}

TEST_F(Compose, WarningGivesWayToTheTextAtEightPoints)
{
    // The started window shows a warning at 18 points; the double-click shrinks the memo to 65 and
    // hides Button4, so each of these is something the compose must undo.
    ASSERT_EQ(form->Memo2->FontSize(), 18);
    ASSERT_TRUE(form->Memo2->Text().contains("WARNING!!!"));
    form->FormDblClick(form.get());
    ASSERT_EQ(form->Memo2->Height(), 65);
    ASSERT_FALSE(form->Button4->isVisibleTo(form.get()));

    // With no language chosen and no [Multi] block expected, the started window's defaults give
    // just head and tail.
    EXPECT_EQ(composed(), withLineEnds(head + tail));
    EXPECT_EQ(form->Memo2->FontSize(), 8);
    EXPECT_EQ(form->Memo2->Height(), 745);
    EXPECT_TRUE(form->Button4->isVisibleTo(form.get()));
}

TEST_F(Compose, ResetLeavesOneLineAndLanguageLineFollowsTheChoice)
{
    // Button1 leaves only "[Main]" at 8 points; Button2 writes "[Main]" plus a language line only
    // once a language is chosen.
    form->Button1->Click();
    EXPECT_EQ(form->Memo2->Text().toStdString(), withLineEnds({"[Main]"}));
    EXPECT_EQ(form->Memo2->FontSize(), 8);

    form->Button2->Click();
    EXPECT_EQ(form->Memo2->Text().toStdString(), withLineEnds({"[Main]"}));
    form->RG_langue->SetItemIndex(1);
    form->Button2->Click();
    EXPECT_EQ(form->Memo2->Text().toStdString(), withLineEnds({"[Main]", "Language=fr"}));
}

// Counts the paints of a widget and notes what the memo held at the first one.
class FirstPaint : public QObject {
public:
    // Keeps a pointer to the memo, which must outlive the watcher; the test installs and removes
    // it within one scope.
    explicit FirstPaint(const TMemo *memo) : m_memo(memo) {}
    int paints = 0;
    QString text;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The post-increment makes the condition true only for the first paint, so text holds what
        // the memo showed when it was first painted after the click.
        if (event->type() == QEvent::Paint && paints++ == 0)
            text = m_memo->Text();
        // Returning false lets each paint reach the viewport, so watching does not change what is
        // drawn.
        return false;
    }

private:
    const TMemo *m_memo;
};

// The reset paints the memo before it returns: no event is processed in between here.
TEST_F(Compose, ResetRepaintsTheMemoAtOnce)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Paints still pending from showing the window are handled here, so the watcher counts only
    // paints caused by the click.
    QCoreApplication::processEvents();
    FirstPaint watcher(form->Memo2);
    form->Memo2->viewport()->installEventFilter(&watcher);

    form->Button1->Click();
    // No event loop runs between the click and here, so any counted paint happened inside Click
    // itself.
    form->Memo2->viewport()->removeEventFilter(&watcher);
    EXPECT_GT(watcher.paints, 0);
    EXPECT_EQ(watcher.text.toStdString(), withLineEnds({"[Main]"}));
}

} // namespace
