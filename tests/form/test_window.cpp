// The window as the description makes it: defaults, fonts, hints, stacking, tab order, and
// the two handlers that set the memo's height.
#include "form/window_fixture.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

using Window = WindowFixture;

TEST_F(Window, CaptionIconAndClientArea)
{
    startShown();
    EXPECT_EQ(form->windowTitle(), "Brimholt Install assistant");
    EXPECT_FALSE(form->windowIcon().isNull());
    // The client area is 1639 by 737. The menu bar holds one action, and that action opens no
    // submenu.
    EXPECT_EQ(form->centralWidget()->size(), QSize(1639, 737));
    EXPECT_EQ(form->menuBar(), form->MainMenu1);
    ASSERT_EQ(form->MainMenu1->actions().size(), 1);
    EXPECT_EQ(form->MainMenu1->actions()[0], form->Instructions1);
    EXPECT_EQ(form->Instructions1->text(), "Instructions");
    EXPECT_EQ(form->Instructions1->menu(), nullptr);
}

TEST_F(Window, ControlsKeepTheirPlaceWhenResized)
{
    startShown();
    const QRect memo = form->Memo2->geometry();
    const QRect reduce = form->Button5->geometry();
    // Shrinking the window moves and resizes nothing, so controls keep fixed places.
    form->resize(900, 500);
    EXPECT_EQ(form->Memo2->geometry(), memo);
    EXPECT_EQ(form->Button5->geometry(), reduce);
    EXPECT_EQ(memo, QRect(236, 23, 1136, 65));
}

TEST_F(Window, DefaultsOfTheDescription)
{
    start();
    EXPECT_EQ(form->RG_langue->ItemIndex(), -1);
    EXPECT_EQ(form->RG_langue->Items(),
              QStringList({"English", QString::fromUtf8("Français"), "Nederlands"}));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup1->Items(), QStringList({"NO", "YES", "BOTH"}));
    // Eleven items, the last reading "10"; the shown text is "0", and no label exists before a
    // caption is set.
    EXPECT_EQ(form->AdvComboBox1->count(), 11);
    EXPECT_EQ(form->AdvComboBox1->itemText(10), "10");
    EXPECT_EQ(form->AdvComboBox1->Text(), "0");
    EXPECT_EQ(form->AdvComboBox1->Label(), nullptr);
    EXPECT_EQ(form->Com_Grid->RowCount(), 11);
    EXPECT_EQ(form->Com_Grid->ColCount(), 3);
    EXPECT_EQ(form->Com_Grid->verticalHeader()->sectionSize(5), 16);
    EXPECT_EQ(form->Memo1->Lines(), QStringList({"Memo1"}));
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->Label7->text(), "config.ini preparation: ");
    EXPECT_EQ(form->Button5->text(), "Reduce");
    EXPECT_EQ(form->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form->Memo2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Every placed control as the description gives it. Width and height 0: a label sized to its
// text, of which only the place is fixed. Tab -1: not in the tab order.
struct ControlCase {
    const char *name;
    const char *parent; // "TForm1" for the window's client area
    QRect place;
    bool visible;
    // Position among the controls of the same parent; the numbers start at 0 for each parent.
    int tab;
};

void PrintTo(const ControlCase &row, std::ostream *os)
{
    *os << row.name;
}

// Named constants keep the visible column readable in the rows below.
constexpr bool shown = true;
constexpr bool hidden = false;

// Com_Grid and the other panel controls count as shown even though Instr_panel is hidden.
// Visibility is judged against the parent, not the screen.
const ControlCase controls[] = {
    {"Label6", "TForm1", {8, 5, 0, 0}, shown, -1},
    {"Label7", "TForm1", {236, 4, 0, 0}, shown, -1},
    {"Label2", "TForm1", {544, 97, 0, 0}, hidden, -1},
    {"Button1", "TForm1", {8, 24, 121, 25}, hidden, 0},
    {"RG_langue", "TForm1", {8, 55, 185, 60}, shown, 2},
    {"AdvComboBox1", "TForm1", {498, 94, 40, 21}, hidden, 3},
    {"Instr_panel", "TForm1", {8, 116, 1601, 541}, hidden, 4},
    {"Memo2", "TForm1", {236, 23, 1136, 65}, shown, 1},
    {"Button4", "TForm1", {1400, 63, 145, 25}, hidden, 5},
    {"Button5", "TForm1", {1400, 21, 145, 25}, shown, 6},
    {"Button2", "TForm1", {1319, 94, 75, 25}, hidden, 7},
    {"AdvStringGrid1", "TForm1", {1367, 438, 400, 250}, hidden, 8},
    {"Memo1", "TForm1", {1400, 488, 1389, 89}, hidden, 9},
    {"Button6", "TForm1", {1400, 94, 75, 25}, hidden, 10},
    {"Label5", "Instr_panel", {528, 505, 0, 0}, hidden, -1},
    {"Button3", "Instr_panel", {668, 500, 75, 25}, hidden, 0},
    {"Com_Grid", "Instr_panel", {78, 298, 1210, 181}, shown, 1},
    {"Prefix_edit", "Instr_panel", {387, 99, 121, 21}, shown, 2},
    {"extention_edit", "Instr_panel", {387, 122, 121, 21}, shown, 3},
    {"IsVisible", "Instr_panel", {387, 146, 121, 21}, shown, 4},
    {"Cycle", "Instr_panel", {387, 169, 121, 21}, shown, 5},
    {"GridDest", "Instr_panel", {387, 194, 1096, 21}, shown, 6},
    {"Panel1", "Instr_panel", {528, 40, 993, 138}, shown, 7},
    {"RadioGroup1", "Instr_panel", {387, 22, 121, 71}, shown, 8},
    {"ResolvDest", "Instr_panel", {387, 221, 1096, 21}, shown, 9},
    {"DAT_Source", "Instr_panel", {387, 246, 1096, 21}, shown, 10},
    {"Source", "Instr_panel", {387, 271, 1096, 21}, shown, 11},
    {"Label1", "Panel1", {32, 6, 0, 0}, shown, -1},
    {"InfoToLISPrefix_Edit", "Panel1", {341, 44, 121, 21}, shown, 0},
    {"InfoToLis_Edit", "Panel1", {341, 71, 614, 21}, shown, 1},
    {"CheckBox1", "Panel1", {192, 5, 97, 17}, shown, 2},
};

class WindowControl : public WindowFixture, public ::testing::WithParamInterface<ControlCase> {
protected:
    QWidget *control(const char *name) const
    {
        // "TForm1" stands for the client area, which is the parent of the window's own controls.
        if (std::strcmp(name, "TForm1") == 0)
            return form->centralWidget();
        // findChild searches all descendants by object name and gives nullptr when none matches.
        return form->findChild<QWidget *>(QString::fromLatin1(name));
    }

    // The names of one parent's controls that take a tab position, in the order Tab visits them.
    QStringList tabVisits(const char *parent) const
    {
        QStringList names;
        for (const ControlCase &row : controls)
            if (std::strcmp(row.parent, parent) == 0 && row.tab >= 0)
                names << QString::fromLatin1(row.name);
        QStringList seen;
        QWidget *w = form.get();
        // The focus chain is circular, so the walk ends back at the window. Only the first visit
        // of each listed name is kept.
        do {
            if (names.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
            w = w->nextInFocusChain();
        } while (w != form.get());
        return seen;
    }
};

// On the running window, after the creation handler: a control moved, resized, shown, hidden or
// put elsewhere in the tab order fails the row of that control.
TEST_P(WindowControl, StandsWhereTheDescriptionPutsIt)
{
    const ControlCase &row = GetParam();
    withShippedTable();
    startShown();
    QWidget *widget = control(row.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), control(row.parent));
    // Width 0 rows fix only the position, because such a label takes its size from its text.
    if (row.place.width() == 0)
        EXPECT_EQ(widget->pos(), row.place.topLeft());
    else
        EXPECT_EQ(widget->geometry(), row.place);
    // Judged against the parent, so a control inside a hidden panel can still count as shown.
    EXPECT_EQ(widget->isVisibleTo(widget->parentWidget()), row.visible);
    if (row.tab < 0) {
        // A control out of the tab order must refuse focus altogether.
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        return;
    }
    // The rank of row.tab among its siblings' numbers must equal the control's place in the visit
    // order. For example, Com_Grid's tab 1 in Instr_panel means it must be visited second among
    // that panel's controls.
    QList<int> tabs;
    for (const ControlCase &other : controls)
        if (std::strcmp(other.parent, row.parent) == 0 && other.tab >= 0)
            tabs << other.tab;
    std::sort(tabs.begin(), tabs.end());
    EXPECT_EQ(tabVisits(row.parent).indexOf(QString::fromLatin1(row.name)), tabs.indexOf(row.tab));
}

INSTANTIATE_TEST_SUITE_P(Description, WindowControl, ::testing::ValuesIn(controls),
                         [](const auto &info) { return std::string(info.param.name); });

struct EditCase {
    const char *name;
    TAdvEdit *(*edit)(TForm1 &);
    const char *label;
    const char *text;
    const char *hint;
};

class WindowEdit : public WindowFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(WindowEdit, LabelTextAndHint)
{
    start();
    const TAdvEdit *edit = GetParam().edit(*form);
    EXPECT_EQ(edit->LabelCaption(), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(edit->Text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(edit->toolTip(), QString::fromUtf8(GetParam().hint));
    EXPECT_EQ(edit->ColorEx(), clWindow);
    // right() is the label's last pixel column, so right() + 1 is where the label ends. The edit
    // must start exactly AttachedLabel::gap pixels after that.
    EXPECT_EQ(edit->Label()->geometry().right() + 1 + AttachedLabel::gap, edit->x());
}

// Builds one row: the stringized name, a lambda returning that member, then the expected label,
// text and tooltip.
#define EDIT(name, label, text, hint)                                                                        \
    EditCase                                                                                                 \
    {                                                                                                        \
#name, [](TForm1 & f) { return f.name; }, label, text, hint                                          \
    }

INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowEdit,
    ::testing::Values(
        EDIT(Prefix_edit, "Prefix: Quel est le préfixe des fichiers .tra?", "RE", "By default"),
        EDIT(extention_edit, "Extension: Quelle est l'extension des fichiers .tra?", "tra", "By default"),
        EDIT(IsVisible, "Visible", "NO", ""),
        EDIT(Cycle, "Cycle de lecture des fichiers tra (en secondes)", "30", "By default"),
        EDIT(GridDest, "Destination des images de grilles non résolues", "...GridDest", ""),
        EDIT(ResolvDest, "Destination des images de grilles résolues", "...ResolvDest", ""),
        EDIT(DAT_Source, "Grilles brutes en provenance de OCD (.DAT)", "...DAT_Source", ""),
        EDIT(Source, "Fichiers xml en provenance de Vision Image (RAI_POS)", "...Source", ""),
        EDIT(InfoToLISPrefix_Edit, "InfoToLisPrefix: Préfixe attendu par GLIMS", "LIS", "By default"),
        EDIT(InfoToLis_Edit, "InfoToLis: Fichiers d'information envoyés à GLIMS", "...ToGlims", "")),
    [](const auto &info) { return std::string(info.param.name); });

#undef EDIT

TEST_F(Window, FontsByPixelSize)
{
    start();
    // QFontInfo reports the family actually resolved, not just the one requested.
    EXPECT_EQ(QFontInfo(form->font()).family(), "Tahoma");
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->Memo2->font().pixelSize(), 11);
    EXPECT_TRUE(QFontInfo(form->Memo2->font()).fixedPitch());
    EXPECT_EQ(form->Com_Grid->font().pixelSize(), 9);
    EXPECT_TRUE(form->Label6->font().bold());
    EXPECT_TRUE(form->Label1->font().bold());
    EXPECT_FALSE(form->Label7->font().bold());
}

// Pixels at least half dark when the text is drawn in black on white.
int darkPixels(const QFont &font, const QString &text)
{
    // The image is the text's width and height plus 8 pixels, so the centred text is never
    // clipped.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, QFontMetrics(font).height() + 8,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The bold status label, the GLIMS heading and the grid's fixed cells must read as bold: the
// strokes get heavier, not just the letters wider.
TEST_F(Window, BoldTextIsDrawnHeavier)
{
    start();
    const QString text = QStringLiteral("No config.ini yet: Uniquement pour Glims: tra Vision 1");
    // Each font is forced bold and compared with a regular copy of itself. The bold one needs more
    // than 6/5 as many dark pixels: with 100 regular, it needs more than 120.
    for (QFont font : {form->Label6->font(), form->Label1->font(), form->Com_Grid->font()}) {
        font.setBold(true);
        QFont regular = font;
        regular.setBold(false);
        EXPECT_GT(darkPixels(font, text), darkPixels(regular, text) * 6 / 5) << font.pixelSize() << " px";
    }
}

TEST_F(Window, MemoLiesAboveTheSettingsPanel)
{
    startShown();
    form->Instr_panel->show();
    form->Memo2->SetHeight(745);
    // (600, 300) lies inside both the shown panel and the tall memo. childAt gives the topmost
    // widget there, so only a memo stacked above the panel passes.
    QWidget *top = form->centralWidget()->childAt(QPoint(600, 300));
    ASSERT_NE(top, nullptr);
    // childAt can return a widget inside the memo, hence the ancestor check.
    EXPECT_TRUE(top == form->Memo2 || form->Memo2->isAncestorOf(top));
}

// The count combo's label is made by its first caption, after the memo: the tall memo covers it.
TEST_F(Window, TallMemoCoversTheCountLabel)
{
    startShown();
    form->AdvComboBox1->SetLabelCaption(QStringLiteral("Number of Vision instruments:"));
    form->AdvComboBox1->SetVisibleEx(true);
    form->Memo2->SetHeight(745);
    QLabel *label = form->AdvComboBox1->Label();
    ASSERT_NE(label, nullptr);
    QWidget *top = form->centralWidget()->childAt(label->geometry().center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == form->Memo2 || form->Memo2->isAncestorOf(top));
}

// The whole window's order is walked once from Button1. Controls not listed, and repeat visits,
// are skipped.
TEST_F(Window, TabOrder)
{
    start();
    const QList<QWidget *> expected{
        form->Button1,        form->Memo2,          form->RG_langue,   form->AdvComboBox1,
        form->Button3,        form->Com_Grid,       form->Prefix_edit, form->extention_edit,
        form->IsVisible,      form->Cycle,          form->GridDest,    form->InfoToLISPrefix_Edit,
        form->InfoToLis_Edit, form->CheckBox1,      form->RadioGroup1, form->ResolvDest,
        form->DAT_Source,     form->Source,         form->Button4,     form->Button5,
        form->Button2,        form->AdvStringGrid1, form->Memo1,       form->Button6};
    QList<QWidget *> seen;
    QWidget *w = form->Button1;
    do {
        if (expected.contains(w) && !seen.contains(w))
            seen << w;
        w = w->nextInFocusChain();
    } while (w != form->Button1);
    EXPECT_EQ(seen, expected);
}

struct ReduceCase {
    const char *name;
    int before;
    int after;
};

class Reduce : public WindowFixture, public ::testing::WithParamInterface<ReduceCase> {};

TEST_P(Reduce, SwitchesBetweenTallAndShort)
{
    startShown();
    form->Memo2->SetHeight(GetParam().before);
    // Button5 gives 65 only when the memo is 745 tall, and 745 from any other height, such as 100.
    // The same switch is checked by a mouse click and by Click().
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    EXPECT_EQ(form->Memo2->Height(), GetParam().after);
    form->Memo2->SetHeight(GetParam().before);
    form->Button5->Click();
    EXPECT_EQ(form->Memo2->Height(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Heights, Reduce,
                         ::testing::Values(ReduceCase{"tall_to_short", 745, 65},
                                           ReduceCase{"short_to_tall", 65, 745},
                                           ReduceCase{"other_to_tall", 100, 745}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DoubleClickCase {
    const char *name;
    int before;
    QPoint at; // in the window's client area
    bool panelShown;
    int after;
};

class DoubleClick : public WindowFixture, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, SetsTheShortMemoOnlyOnTheFreeSurface)
{
    startShown();
    // Hiding or showing the panel decides whether (100, 400) is free surface or lies on the panel.
    form->Instr_panel->setVisible(GetParam().panelShown);
    form->Memo2->SetHeight(GetParam().before);
    // Only a double-click on bare client area sets the short height. Points on Label7, RG_langue,
    // the shown panel or a 300-tall memo leave it unchanged.
    QTest::mouseDClick(form->centralWidget(), Qt::LeftButton, {}, GetParam().at);
    EXPECT_EQ(form->Memo2->Height(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, DoubleClick,
    ::testing::Values(DoubleClickCase{"free_spot_tall", 745, QPoint(100, 400), false, 65},
                      DoubleClickCase{"free_spot_already_short", 65, QPoint(1500, 600), false, 65},
                      DoubleClickCase{"free_spot_other", 300, QPoint(1600, 20), false, 65},
                      DoubleClickCase{"on_label", 300, QPoint(240, 10), false, 300},
                      DoubleClickCase{"on_radio_group", 300, QPoint(20, 60), false, 300},
                      DoubleClickCase{"on_panel", 300, QPoint(100, 400), true, 300},
                      DoubleClickCase{"on_memo", 300, QPoint(300, 50), false, 300}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Window, DirectCallsOfTheHeightHandlers)
{
    start();
    form->Memo2->SetHeight(745);
    // Called directly with their senders, the handlers set 65 and then switch 65 back to 745.
    form->FormDblClick(form.get());
    EXPECT_EQ(form->Memo2->Height(), 65);
    form->Button5Click(form->Button5);
    EXPECT_EQ(form->Memo2->Height(), 745);
}

// Translated captions come from a workbook: one that looks like markup must show as typed.
TEST_F(Window, TranslatableLabelsShowPlainText)
{
    start();
    for (QLabel *label : {form->Label1, form->Label2, form->Label5, form->Label6, form->Label7})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    // This label is made by the first caption, after start-up, so it is checked here too.
    form->AdvComboBox1->SetLabelCaption(QStringLiteral("<b>count</b>"));
    for (QLabel *label : {form->Prefix_edit->Label(), form->AdvComboBox1->Label()})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

} // namespace
