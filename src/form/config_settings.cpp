// The settings table: key, then how it is loaded into its control and composed from it.
#include "form/config_settings.h"

#include "form/Unit1.h"

#include <algorithm>

namespace {

// Loads a value by writing it into the edit that the member pointer Edit names on the form.
template <auto Edit>
void setText(TForm1 &form, const QString &value)
{
    (form.*Edit)->SetText(value);
}

template <auto Edit>
std::optional<QString> text(const TForm1 &form)
{
    // Always gives the edit's text, even an empty one, so a setting composed this way is never
    // left out.
    return (form.*Edit)->Text();
}

// The loaded value is ignored; loading the key alone moves the group to item Item.
template <auto Group, int Item>
void select(TForm1 &form, const QString &)
{
    (form.*Group)->SetItemIndex(Item);
}

template <auto Group, int Item>
std::optional<QString> chosen(const TForm1 &form)
{
    return (form.*Group)->ItemIndex() == Item ? std::optional<QString>(QString()) : std::nullopt;
}

// The GLIMS folder also ticks the box; both GLIMS lines are composed only while it is ticked.
void setGlimsFolder(TForm1 &form, const QString &value)
{
    form.InfoToLis_Edit->SetText(value);
    form.CheckBox1->setChecked(true);
}

template <auto Edit>
std::optional<QString> glimsText(const TForm1 &form)
{
    // While CheckBox1 is unticked this gives nothing, even if the edit holds text.
    return form.CheckBox1->isChecked() ? std::optional<QString>((form.*Edit)->Text()) : std::nullopt;
}

using Ui = Ui::TForm1;

// Order matters: settingsOf returns matches in this order, so on one line a later setting is
// applied after an earlier one.
const ConfigSetting settingTable[] = {
    {{u"Autores=NO", {}, false}, select<&Ui::RadioGroup1, 0>, 1, chosen<&Ui::RadioGroup1, 0>},
    {{u"Autores=YES", {}, false}, select<&Ui::RadioGroup1, 1>, 1, chosen<&Ui::RadioGroup1, 1>},
    {{u"Autores=BOTH", {}, false}, select<&Ui::RadioGroup1, 2>, 1, chosen<&Ui::RadioGroup1, 2>},
    {{u"Prefix=", u"InfoToLisPrefix="}, setText<&Ui::Prefix_edit>, 5, text<&Ui::Prefix_edit>},
    {{u"Extension="}, setText<&Ui::extention_edit>, 6, text<&Ui::extention_edit>},
    {{u"Cycle="}, setText<&Ui::Cycle>, 7, text<&Ui::Cycle>},
    {{u"Source=", u"DAT_Source="}, setText<&Ui::Source>, 3, text<&Ui::Source>},
    {{u"DAT_Source="}, setText<&Ui::DAT_Source>, 4, text<&Ui::DAT_Source>},
    {{u"GridDest="}, setText<&Ui::GridDest>, 9, text<&Ui::GridDest>},
    {{u"ResolvDest="}, setText<&Ui::ResolvDest>, 10, text<&Ui::ResolvDest>},
    {{u"InfoToLis="}, setGlimsFolder, 11, glimsText<&Ui::InfoToLis_Edit>},
    {{u"InfoToLisPrefix="}, setText<&Ui::InfoToLISPrefix_Edit>, 12, glimsText<&Ui::InfoToLISPrefix_Edit>},
    // A different item runs the language choice here, before the line's next setting.
    {{u"Language=uk", {}, false}, select<&Ui::RG_langue, 0>, languageLine, chosen<&Ui::RG_langue, 0>},
    {{u"Language=fr", {}, false}, select<&Ui::RG_langue, 1>, languageLine, chosen<&Ui::RG_langue, 1>},
    {{u"Language=nl", {}, false}, select<&Ui::RG_langue, 2>, languageLine, chosen<&Ui::RG_langue, 2>},
    {{u"Visible="}, nullptr, 2, text<&Ui::IsVisible>},
};

} // namespace

std::span<const ConfigSetting> configSettings()
{
    // The span views the static table, so it stays valid for the program's whole run.
    return settingTable;
}

int lastComposedLine()
{
    // The composed lines here run 1 to 12, with the language settings on 8, so this gives 12.
    // max_element keeps the first of equal maxima, and the table must not be empty for the
    // dereference.
    return std::max_element(
               std::begin(settingTable), std::end(settingTable),
               [](const ConfigSetting &a, const ConfigSetting &b) { return a.composedLine < b.composedLine; })
        ->composedLine;
}

std::vector<std::pair<const ConfigSetting *, QString>> settingsOf(const QString &line)
{
    std::vector<std::pair<const ConfigSetting *, QString>> hits;
    for (const ConfigSetting &setting : settingTable) {
        // Settings with no load function, such as "Visible=", are composed but never matched when
        // loading.
        if (!setting.load)
            continue;
        // Every setting whose rule yields a value counts, so one line may give several hits.
        if (std::optional<QString> value = config_reader::settingValue(line, setting.rule))
            hits.emplace_back(&setting, std::move(*value));
    }
    return hits;
}
