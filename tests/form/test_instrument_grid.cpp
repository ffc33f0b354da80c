// The instrument-count combo and the grid it prepares, driven as a user picks and types.
#include "support/form_fixture.h"

#include "os/errors.h"
#include "platform/colors.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>

namespace {

// The header that a preparation writes into cell (1,0).
const QString header = QStringLiteral("please edit with correct path...");
// Column 0 labels and column 1 placeholders of rows 1 to 3, in row order.
const QString labels[] = {QStringLiteral("tra Vision 1"), QStringLiteral("tra Vision 2"),
                          QStringLiteral("tra Vision 3")};
const QString placeholders[] = {QStringLiteral("trace Vision 1 path"), QStringLiteral("trace Vision 2 path"),
                                QStringLiteral("trace Vision 3 path")};
// The grid holds rows 0 to 10 from the window description on.
constexpr int lastRow = 10;
// The shortest time a preparation must block for.
constexpr qint64 pauseMs = 500;

// Forwards each paint of the watched widget to onPaint and returns false so the paint goes ahead.
class PaintWatcher : public QObject {
public:
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onPaint)
            onPaint();
        return false;
    }
};

class GridFixture : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        withShippedTable();
        start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A language choice shows the combo; no language is needed here.
        form->AdvComboBox1->SetVisibleEx(true);
        // No dialog may come from start, so later checks of dialogs see only the test's own.
        ASSERT_TRUE(dialogs.empty());

        // Started before the hooks so paintedAt and later clock readings share one origin.
        clock.start();
        // The log shows each preparation: the hint painted, then the row counts it passes.
        watcher.onPaint = [this] {
            log << QStringLiteral("hint");
            paintedAt = clock.elapsed();
            // Records whether the panel was already shown when the hint was painted.
            panelShownAtPaint = form->Instr_panel->isVisible();
        };
        // Label2's paints are the "hint" entries in the log.
        form->Label2->installEventFilter(&watcher);
        // Every insertion or removal logs the row count after it, so picking 3 from the 11 rows
        // logs rows 3, rows 5, rows 7.
        const auto logRows = [this] { log << QStringLiteral("rows %1").arg(form->Com_Grid->RowCount()); };
        QAbstractItemModel *model = form->Com_Grid->model();
        QObject::connect(model, &QAbstractItemModel::rowsInserted, form.get(), logRows);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, form.get(), logRows);
    }

    TAdvComboBox *combo() const { return form->AdvComboBox1; }
    QLineEdit *edit() const { return form->AdvComboBox1->lineEdit(); }
    TAdvStringGrid *grid() const { return form->Com_Grid; }

    // A pick from the list with an arrow key, from the neighbouring item set by code.
    void pick(int item)
    {
        // pick(0) starts at 1 and presses Up, while pick(3) starts at 2 and presses Down; setting
        // the index by code runs nothing, so only the key press counts as the user's change.
        combo()->setCurrentIndex(item == 0 ? 1 : item - 1);
        QTest::keyClick(combo(), item == 0 ? Qt::Key_Up : Qt::Key_Down);
    }

    // Typed over the whole text: one change per character.
    void typeOver(const QString &text)
    {
        // Selecting all makes the first key replace the text, so "10" gives the changes "1" then
        // "10".
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }

    // The text set by code, then one keystroke at its end; '\b' stands for Backspace.
    void typeAfter(const QString &before, char key)
    {
        // Setting the text by code runs no change, and the cursor goes to the end without a
        // selection, so the key adds to the text or Backspace removes its last character.
        combo()->SetText(before);
        edit()->end(false);
        if (key == '\b')
            QTest::keyClick(edit(), Qt::Key_Backspace);
        else
            QTest::keyClick(edit(), key);
    }

    // Each text names its cell, so a cell cleared, kept or moved shows in the comparison.
    static QString typed(int col, int row) { return QStringLiteral("typed %1,%2").arg(col).arg(row); }
    // Odd rows are green and even rows yellow, so a colour that moved rows is caught.
    static TColor statusColor(int row) { return row % 2 ? clGreen : clYellow; }

    // Every cell of rows 1 to 10 with a text and every status cell with a colour, as typed
    // paths, stray texts and the folder checks leave them.
    void fillRows()
    {
        for (int row = 1; row <= lastRow; ++row) {
            for (int col = 0; col < 3; ++col)
                grid()->SetCells(col, row, typed(col, row));
            grid()->ColorRect(2, row, 2, row, statusColor(row));
        }
    }

    // Columns 0 and 1 hold the first `instruments` rows and are empty below up to row
    // emptiedBelow - 1; rows from there on keep what fillRows gave them, and every status
    // cell keeps its text and colour.
    void expectRows(int instruments, int emptiedBelow = lastRow + 1)
    {
        // With expectRows(1, 7), for example, row 1 holds its label and placeholder, rows 2 to 6
        // are empty and rows 7 to 10 keep their typed texts; the default emptiedBelow of 11
        // empties every row past the instruments.
        for (int row = 1; row <= lastRow; ++row) {
            SCOPED_TRACE(row);
            const bool prepared = row <= instruments;
            const bool emptied = row < emptiedBelow;
            EXPECT_EQ(grid()->Cells(0, row), prepared  ? labels[row - 1]
                                             : emptied ? QString()
                                                       : typed(0, row));
            EXPECT_EQ(grid()->Cells(1, row), prepared  ? placeholders[row - 1]
                                             : emptied ? QString()
                                                       : typed(1, row));
            // Column 2 is never touched by a preparation.
            EXPECT_EQ(grid()->Cells(2, row), typed(2, row));
            EXPECT_EQ(grid()->GetColors(2, row), statusColor(row));
        }
    }

    // The log as one line, readable in a failure message.
    std::string trail() const { return log.join(", ").toStdString(); }

    QString errorText(const QString &text) const
    {
        // The conversion message the fixture records, with the whole text inside doubled single
        // quotes.
        return QStringLiteral("''%1'' n'est pas une valeur enti\u00e8re valide.").arg(text);
    }

    PaintWatcher watcher;
    QElapsedTimer clock;
    QStringList log;
    qint64 paintedAt = -1;
    bool panelShownAtPaint = false;
};

// Expected logs: one hint paint, then the row counts that a count of 1, 2 or 3 passes through.
const char *const rowsTo3 = "hint, rows 3";
const char *const rowsTo5 = "hint, rows 3, rows 5";
const char *const rowsTo7 = "hint, rows 3, rows 5, rows 7";

struct PickCase {
    const char *name;
    int item;
    int rows;
    int instruments;
    const char *log;
};

class CountPick : public GridFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CountPick, FirstPreparationBuildsTheRowsAfterThePause)
{
    const PickCase &c = GetParam();
    fillRows();
    // The current cell is at row 9; each pick must move it to row 2.
    grid()->setCurrentIndex(grid()->model()->index(9, 1));
    // As the folder checks leave them when the paths were good.
    form->Label5->setVisible(true);
    form->Button3->setVisible(true);

    QElapsedTimer elapsed;
    elapsed.start();
    pick(c.item);

    // The pick returns only after the pause.
    EXPECT_GE(elapsed.elapsed(), pauseMs);
    // The count is stored in n_instr as well as shown in the combo.
    EXPECT_EQ(combo()->Text(), QString::number(c.item));
    EXPECT_EQ(n_instr, c.item);
    EXPECT_EQ(trail(), c.log);
    EXPECT_EQ(grid()->RowCount(), c.rows);
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    EXPECT_EQ(grid()->Cells(1, 0), header);
    EXPECT_EQ(grid()->Cells(0, 0), "");
    EXPECT_EQ(grid()->Cells(2, 0), "");
    expectRows(c.instruments);
    EXPECT_TRUE(form->Label2->isVisible());
    EXPECT_TRUE(form->Instr_panel->isVisible());
    EXPECT_TRUE(form->Com_Grid->isVisible());
    // Label5 and Button3, shown before the pick, are hidden by the preparation.
    EXPECT_TRUE(form->Label5->isHidden());
    EXPECT_TRUE(form->Button3->isHidden());
    EXPECT_TRUE(dialogs.empty());
}

// Counts above 3 still prepare only three instruments in 7 rows, while n_instr keeps the count
// itself, for example 10.
INSTANTIATE_TEST_SUITE_P(Items, CountPick,
                         ::testing::Values(PickCase{"One", 1, 3, 1, rowsTo3},
                                           PickCase{"Two", 2, 5, 2, rowsTo5},
                                           PickCase{"Three", 3, 7, 3, rowsTo7},
                                           PickCase{"Four", 4, 7, 3, rowsTo7},
                                           PickCase{"Ten", 10, 7, 3, rowsTo7}),
                         [](const auto &info) { return std::string(info.param.name); });

using CountZero = GridFixture;

// A count of 0 prepares nothing: no hint and no pause, and the row count and current cell stay as
// they were, yet rows 1 to 10 are emptied.
TEST_F(CountZero, AsFirstChoiceEmptiesTheHiddenGridAndShowsNothing)
{
    fillRows();
    grid()->setCurrentIndex(grid()->model()->index(9, 1));
    form->Label5->setVisible(true);

    pick(0);

    EXPECT_EQ(combo()->Text(), "0");
    EXPECT_EQ(n_instr, 0);
    EXPECT_EQ(trail(), "");
    EXPECT_EQ(grid()->RowCount(), 11);
    EXPECT_EQ(grid()->currentIndex().row(), 9);
    EXPECT_EQ(grid()->Cells(1, 0), "");
    expectRows(0);
    EXPECT_FALSE(form->Label2->isVisible());
    EXPECT_FALSE(form->Instr_panel->isVisible());
    EXPECT_FALSE(form->Label5->isHidden());
    EXPECT_TRUE(dialogs.empty());
}

// After a count of 1 has left 3 rows, 0 empties rows 1 and 2 only and keeps the header and the
// shown widgets; the failed "0a" afterwards changes none of that.
TEST_F(CountZero, AfterACountEmptiesTheLabelsAndLeavesTheRestShown)
{
    pick(1);
    fillRows();
    // A language chosen since, and a tick that found the paths good.
    grid()->SetCells(1, 0, "translated header");
    form->Label5->setVisible(true);
    form->Button3->setVisible(true);
    log.clear();

    typeOver("0");

    EXPECT_EQ(n_instr, 0);
    EXPECT_EQ(trail(), "");
    EXPECT_EQ(grid()->RowCount(), 3);
    EXPECT_EQ(grid()->Cells(1, 0), "translated header");
    expectRows(0, 3);
    EXPECT_TRUE(form->Label2->isVisible());
    EXPECT_TRUE(form->Instr_panel->isVisible());
    EXPECT_TRUE(form->Label5->isVisible());
    EXPECT_TRUE(form->Button3->isVisible());

    typeAfter("0", 'a');

    // "0a" gives exactly one error and leaves n_instr at 0.
    EXPECT_EQ(errorTexts(), std::vector<QString>{errorText("0a")});
    EXPECT_EQ(n_instr, 0);
    EXPECT_TRUE(form->Label2->isVisible());
    EXPECT_TRUE(form->Instr_panel->isVisible());
    EXPECT_TRUE(form->Label5->isVisible());
}

// One typed text: the text before, the key added, and the resulting n_instr, row count, prepared
// instruments and log.
struct TypedCase {
    const char *name;
    const char *before;
    char key;
    int32_t count;
    int rows;
    int instruments;
    const char *log;
};

class TypedCount : public GridFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCount, ConvertsTheTextAsTyped)
{
    const TypedCase &c = GetParam();
    fillRows();

    QElapsedTimer elapsed;
    elapsed.start();
    typeAfter(c.before, c.key);

    EXPECT_EQ(combo()->Text(), QString(c.before) + c.key);
    EXPECT_EQ(n_instr, c.count);
    EXPECT_EQ(grid()->RowCount(), c.rows);
    expectRows(c.instruments);
    // Only a positive count shows the panel and writes the header; negative counts leave 11 rows
    // and log nothing.
    const bool shown = c.count > 0;
    if (shown) {
        EXPECT_GE(elapsed.elapsed(), pauseMs);
    }
    EXPECT_EQ(trail(), c.log);
    EXPECT_EQ(form->Instr_panel->isVisible(), shown);
    EXPECT_EQ(grid()->Cells(1, 0), shown ? header : QString());
    EXPECT_TRUE(dialogs.empty());
}

// A leading blank, a plus sign or a leading zero are accepted, $ and 0x read hexadecimal, the
// int32 bounds convert exactly, and all ones in hex wraps to -1.
INSTANTIATE_TEST_SUITE_P(Texts, TypedCount,
                         ::testing::Values(TypedCase{"LeadingBlank", " ", '2', 2, 5, 2, rowsTo5},
                                           TypedCase{"PlusSign", "+", '2', 2, 5, 2, rowsTo5},
                                           TypedCase{"LeadingZero", "0", '2', 2, 5, 2, rowsTo5},
                                           TypedCase{"Dollar", "$", '2', 2, 5, 2, rowsTo5},
                                           TypedCase{"ZeroX", "0x", '2', 2, 5, 2, rowsTo5},
                                           TypedCase{"LargestInt", "214748364", '7', INT32_MAX, 7, 3,
                                                     rowsTo7},
                                           TypedCase{"Negative", "-", '2', -2, 11, 0, ""},
                                           TypedCase{"LowestInt", "-214748364", '8', INT32_MIN, 11, 0, ""},
                                           TypedCase{"HexAllOnesIsMinusOne", "$FFFFFFF", 'F', -1, 11, 0, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// The text before, the key, and the whole text the combo then holds.
struct RejectedCase {
    const char *name;
    const char *before;
    char key;
    const char *text;
};

class RejectedText : public GridFixture, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedText, EmptiesTheShownRowsThenShowsTheErrorAndKeepsTheCount)
{
    const RejectedCase &c = GetParam();
    // As a count of 2 left the grid, set by code to spare the pause.
    fillRows();
    grid()->SetRowCount(5);
    grid()->SetCells(1, 0, "earlier header");
    n_instr = 2;
    log.clear();

    typeAfter(c.before, c.key);

    // One error naming the whole text, while n_instr, the row count and the header stay as they
    // were.
    EXPECT_EQ(errorTexts(), std::vector<QString>{errorText(c.text)});
    EXPECT_EQ(combo()->Text(), c.text);
    EXPECT_EQ(n_instr, 2);
    EXPECT_EQ(trail(), "");
    EXPECT_EQ(grid()->RowCount(), 5);
    EXPECT_EQ(grid()->Cells(1, 0), "earlier header");
    // Only the rows within the row count are emptied.
    expectRows(0, 5);
    // The hint and the panel end hidden after a rejected text.
    EXPECT_FALSE(form->Label2->isVisible());
    EXPECT_FALSE(form->Instr_panel->isVisible());
}

// Values beyond the int32 range, trailing characters, a blank alone, a lone sign, $ or 0x, and the
// empty text left by Backspace are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, RejectedText,
    ::testing::Values(RejectedCase{"Letter", "", 'a', "a"}, RejectedCase{"TrailingLetter", "2", 'a', "2a"},
                      RejectedCase{"TrailingBlank", "2", ' ', "2 "},
                      RejectedCase{"AllDeleted", "2", '\b', ""},
                      RejectedCase{"AboveInt32", "214748364", '8', "2147483648"},
                      RejectedCase{"BelowInt32", "-214748364", '9', "-2147483649"},
                      RejectedCase{"BlankOnly", "", ' ', " "}, RejectedCase{"SignOnly", "", '+', "+"},
                      RejectedCase{"DollarOnly", "", '$', "$"}, RejectedCase{"ZeroXOnly", "0", 'x', "0x"}),
    [](const auto &info) { return std::string(info.param.name); });

using CountChange = GridFixture;

// Called from code, the conversion error propagates as EConvertError instead of becoming a dialog,
// and n_instr is left unchanged.
TEST_F(CountChange, CalledFromCodeHandsTheErrorToTheCaller)
{
    combo()->SetText("2a");
    n_instr = 3;
    EXPECT_THROW(form->AdvComboBox1Change(form.get()), EConvertError);
    EXPECT_EQ(n_instr, 3);
    EXPECT_TRUE(dialogs.empty());
}

// Setting the text, the index, the label caption or the visibility from code does not run the
// change handler: the count stays 0, 11 rows remain and expectRows(0, 1) finds every filled row
// intact.
TEST_F(CountChange, CodeThatSetsTheTextOrShowsTheComboRunsNothing)
{
    fillRows();
    combo()->SetText("3");
    combo()->SetText("abc");
    combo()->setCurrentIndex(2);
    combo()->SetLabelCaption("Number of instruments:");
    combo()->SetVisibleEx(false);
    combo()->SetVisibleEx(true);

    EXPECT_EQ(n_instr, 0);
    EXPECT_EQ(trail(), "");
    EXPECT_EQ(grid()->RowCount(), 11);
    expectRows(0, 1);
    EXPECT_FALSE(form->Instr_panel->isVisible());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(CountChange, TypingTenPreparesTwice)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // "10" is typed as "1" then "10": each change prepares with its own pause, and the second
    // starts from 3 rows, so it logs only rows 5 and rows 7.
    typeOver("10");

    EXPECT_GE(elapsed.elapsed(), 2 * pauseMs);
    EXPECT_EQ(trail(), "hint, rows 3, hint, rows 5, rows 7");
    EXPECT_EQ(combo()->Text(), "10");
    // n_instr holds 10 even though only three instruments get rows.
    EXPECT_EQ(n_instr, 10);
    EXPECT_EQ(grid()->RowCount(), 7);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(grid()->Cells(0, n), labels[n - 1]);
        EXPECT_EQ(grid()->Cells(1, n), placeholders[n - 1]);
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(CountChange, HintIsPaintedBeforeABlockingPauseAndThePanelAfter)
{
    int ticks = 0;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&ticks] { ++ticks; });
    // A 1 ms timer is due during the whole pick.
    form->Timer1->start(1);

    pick(1);
    const qint64 returnedAt = clock.elapsed();

    // The hint was painted once, before the panel was shown, and at least the pause lay between
    // that paint and the pick's return.
    ASSERT_EQ(log.count("hint"), 1);
    EXPECT_FALSE(panelShownAtPaint);
    EXPECT_GE(returnedAt - paintedAt, pauseMs);
    EXPECT_TRUE(form->Instr_panel->isVisible());
    // No tick ran during the pick, since the pause blocks instead of running events.
    EXPECT_EQ(ticks, 0);
    // The timer was due all along: the first chance to run a tick takes it.
    QCoreApplication::processEvents();
    form->Timer1->stop();
    EXPECT_GE(ticks, 1);
}

TEST_F(CountChange, ThreeThenOneThenThreeHidesRowsWithoutErasingThem)
{
    // After a count of 3 the grid has 7 rows; fillRows then fills the rows beyond them too.
    typeOver("3");
    fillRows();

    typeOver("1");

    EXPECT_EQ(grid()->RowCount(), 3);
    // Rows 1 to 6 were within the row count and are emptied; 7 to 10 were already hidden.
    expectRows(1, 7);

    // The folder checks go on colouring the hidden status cells.
    grid()->ColorRect(2, 5, 2, 5, clRed);
    typeOver("3");

    EXPECT_EQ(n_instr, 3);
    EXPECT_EQ(grid()->RowCount(), 7);
    // After the grid grows again, the red set on row 5 while it was hidden is still there and row
    // 6 keeps its text: hidden rows are kept, not erased.
    EXPECT_EQ(grid()->model()->index(5, 2).data(Qt::BackgroundRole).value<QColor>(), toQColor(clRed));
    EXPECT_EQ(grid()->model()->index(6, 2).data().toString(), typed(2, 6));
    // Row 5's colour is restored so expectRows can check the rest.
    grid()->ColorRect(2, 5, 2, 5, statusColor(5));
    expectRows(3, 7);
    EXPECT_TRUE(dialogs.empty());
}

// Picking the count already in force prepares again: the header and placeholders overwrite the
// translated and typed texts, and Label5 and Button3 are hidden again.
TEST_F(CountChange, TheSameCountAgainRebuildsTheRows)
{
    pick(2);
    grid()->SetCells(1, 1, "D:\\traces\\vision1");
    grid()->SetCells(1, 2, "D:\\traces\\vision2");
    grid()->SetCells(1, 0, "translated header");
    form->Label5->setVisible(true);
    form->Button3->setVisible(true);
    log.clear();

    QElapsedTimer elapsed;
    elapsed.start();
    pick(2);

    EXPECT_GE(elapsed.elapsed(), pauseMs);
    // From 5 rows the row count passes through 3 again.
    EXPECT_EQ(trail(), rowsTo5);
    EXPECT_EQ(n_instr, 2);
    EXPECT_EQ(grid()->Cells(1, 0), header);
    EXPECT_EQ(grid()->Cells(1, 1), placeholders[0]);
    EXPECT_EQ(grid()->Cells(1, 2), placeholders[1]);
    EXPECT_TRUE(form->Label5->isHidden());
    EXPECT_TRUE(form->Button3->isHidden());
}

} // namespace
