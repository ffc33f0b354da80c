// The translated captions, one row each: key, then the control and how its text is set.
#include "form/captions.h"

#include "form/Unit1.h"
#include "platform/caption.h"

#include <algorithm>

namespace {

// Each template takes a pointer to a member of Ui::TForm1. form.*Control yields that widget, so
// every instantiation is a plain function that fits TranslatedCaption::set.
template <auto Control>
void labelCaption(TForm1 &form, const QString &text)
{
    (form.*Control)->SetLabelCaption(text);
}

template <auto Label>
void caption(TForm1 &form, const QString &text)
{
    // Labels go through the free SetCaption with the member itself rather than through a method of
    // the control.
    SetCaption(form.*Label, text);
}

template <auto Control>
void text(TForm1 &form, const QString &text)
{
    (form.*Control)->setText(text);
}

// Row 0, column 1 is the header cell above the grid's path column.
template <auto Grid>
void pathHeader(TForm1 &form, const QString &text)
{
    (form.*Grid)->SetCells(1, 0, text);
}

using Ui = Ui::TForm1;

// check-traduction.py reads the keys and the kinds of setting from these rows.
const TranslatedCaption captionTable[] = {
    {u"Label6.Caption", caption<&Ui::Label6>, true},
    {u"AdvComboBox1.LabelCaption", labelCaption<&Ui::AdvComboBox1>},
    {u"MainMenu1.Instructions1", text<&Ui::Instructions1>},
    {u"Prefix_edit.LabelCaption", labelCaption<&Ui::Prefix_edit>},
    {u"extention_edit.LabelCaption", labelCaption<&Ui::extention_edit>},
    {u"Cycle.LabelCaption", labelCaption<&Ui::Cycle>},
    {u"GridDest.LabelCaption", labelCaption<&Ui::GridDest>},
    {u"ResolvDest.LabelCaption", labelCaption<&Ui::ResolvDest>},
    {u"DAT_Source.LabelCaption", labelCaption<&Ui::DAT_Source>},
    {u"Source.LabelCaption", labelCaption<&Ui::Source>},
    {u"Label1.Caption", caption<&Ui::Label1>},
    {u"Label2.Caption", caption<&Ui::Label2>},
    {u"InfoToLISPrefix_Edit.LabelCaption", labelCaption<&Ui::InfoToLISPrefix_Edit>},
    {u"InfoToLis_Edit.LabelCaption", labelCaption<&Ui::InfoToLis_Edit>},
    {u"Label5.Caption", caption<&Ui::Label5>},
    {u"Button5.Caption", text<&Ui::Button5>},
    {u"Button4.Caption", text<&Ui::Button4>},
    {u"Button3.Caption", text<&Ui::Button3>},
    {u"com_grid", pathHeader<&Ui::Com_Grid>},
};

} // namespace

std::span<const TranslatedCaption> translatedCaptions()
{
    // The span views a static array, so it stays valid for the whole program.
    return captionTable;
}

const TranslatedCaption *findCaption(QStringView key)
{
    // A linear scan over the 19 rows; if a key appeared twice, the first row would win.
    const auto found = std::find_if(std::begin(captionTable), std::end(captionTable),
                                    [key](const TranslatedCaption &entry) { return entry.key == key; });
    return found == std::end(captionTable) ? nullptr : found;
}
