// The shipped texts in every language fit the window: no translated label runs into its
// neighbour or past the edge of its parent, and every button caption fits its button.
#include "support/form_fixture.h"

#include <QFontMetrics>
#include <QTest>
#include <ostream>

namespace {

struct LayoutCase {
    const char *name;
    int index;
    bool configExists;
};

void PrintTo(const LayoutCase &row, std::ostream *os)
{
    *os << row.name;
}

class TranslatedLayout : public FormFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The shipped table is loaded and the window is shown first, so geometries are laid out.
    // config.ini is written after start and before the choice, so in the "WithConfig" rows Label6
    // takes the file-exists text.
    void SetUp() override
    {
        FormFixture::SetUp();
        withShippedTable();
        start();
        ASSERT_TRUE(errorTexts().empty());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        if (GetParam().configExists)
            writeFile("config.ini", "[Main]\r\n");
        form->RG_langue->SetItemIndex(GetParam().index);
    }

    static void expectLeftOf(const QWidget *left, const QWidget *right)
    {
        // right() is the last pixel column, so it must be strictly less than the neighbour's x to
        // share no column. right() 99 passes against x 100 and fails against x 99.
        EXPECT_LT(left->geometry().right(), right->x())
            << left->objectName().toStdString() << " runs into " << right->objectName().toStdString();
    }

    static void expectInsideParent(const QWidget *widget)
    {
        EXPECT_GE(widget->x(), 0) << widget->objectName().toStdString();
        // right() may be at most width - 1, the parent's last pixel column.
        EXPECT_LE(widget->geometry().right(), widget->parentWidget()->width() - 1)
            << widget->objectName().toStdString();
    }
};

TEST_P(TranslatedLayout, LabelsClearTheirNeighbours)
{
    const QLabel *count = form->AdvComboBox1->Label();
    ASSERT_NE(count, nullptr);
    // The language group must end before the count label starts.
    EXPECT_LT(form->RG_langue->geometry().right(), count->x());
    expectLeftOf(form->Label5, form->Button3);
    expectLeftOf(form->Label1, form->CheckBox1);
    for (const QWidget *label : {form->Label2, form->Label5, form->Label1})
        expectInsideParent(label);
    for (const TAdvEdit *edit :
         {form->Prefix_edit, form->extention_edit, form->Cycle, form->GridDest, form->ResolvDest,
          form->DAT_Source, form->Source, form->InfoToLISPrefix_Edit, form->InfoToLis_Edit})
        expectInsideParent(edit->Label());
}

TEST_P(TranslatedLayout, ButtonCaptionsFit)
{
    // The caption's advance plus 8 pixels of margin must stay below the button's width.
    for (const TButton *button : {form->Button3, form->Button4, form->Button5})
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
}

TEST_P(TranslatedLayout, StatusTextClearsTheHeading)
{
    // Every case shows some status, so an empty text cannot pass the check by having no width.
    ASSERT_FALSE(form->Label6->text().isEmpty());
    expectLeftOf(form->Label6, form->Label7);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLayout,
                         ::testing::Values(LayoutCase{"English", 0, false}, LayoutCase{"French", 1, false},
                                           LayoutCase{"Dutch", 2, false},
                                           LayoutCase{"EnglishWithConfig", 0, true},
                                           LayoutCase{"FrenchWithConfig", 1, true},
                                           LayoutCase{"DutchWithConfig", 2, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
