// The keys of the translation table and the texts they name.
#include "rules/translation.h"

#include <algorithm>

// Keys compare exactly, letter case included, and the search runs front to back, so a key listed
// twice would only ever give its first entry's target.
const std::array<TranslationKey, 19> TranslationKeys{{
    {u"Label6.Caption", TranslationTarget::Status},
    {u"AdvComboBox1.LabelCaption", TranslationTarget::CountLabel},
    {u"MainMenu1.Instructions1", TranslationTarget::MenuItem},
    {u"Prefix_edit.LabelCaption", TranslationTarget::PrefixLabel},
    {u"extention_edit.LabelCaption", TranslationTarget::ExtensionLabel},
    {u"Cycle.LabelCaption", TranslationTarget::CycleLabel},
    {u"GridDest.LabelCaption", TranslationTarget::GridDestLabel},
    {u"ResolvDest.LabelCaption", TranslationTarget::ResolvDestLabel},
    {u"DAT_Source.LabelCaption", TranslationTarget::DatSourceLabel},
    {u"Source.LabelCaption", TranslationTarget::SourceLabel},
    {u"Label1.Caption", TranslationTarget::GlimsHeading},
    {u"Label2.Caption", TranslationTarget::PanelHint},
    {u"InfoToLISPrefix_Edit.LabelCaption", TranslationTarget::GlimsPrefixLabel},
    {u"InfoToLis_Edit.LabelCaption", TranslationTarget::GlimsFolderLabel},
    {u"Label5.Caption", TranslationTarget::ValidHint},
    {u"Button5.Caption", TranslationTarget::ReduceButton},
    {u"Button4.Caption", TranslationTarget::SaveButton},
    {u"Button3.Caption", TranslationTarget::ValidateButton},
    {u"com_grid", TranslationTarget::PathHeader},
}};

TranslationTarget TranslationTargetOf(QStringView key)
{
    // A linear scan: for "Button4.Caption" the seventeenth entry matches and SaveButton is
    // returned.
    const auto found = std::find_if(TranslationKeys.begin(), TranslationKeys.end(),
                                    [key](const TranslationKey &entry) { return entry.key == key; });
    // Any key not listed, the empty one among them, gives TranslationTarget::None rather than an
    // error; "label6.caption" in lower case is one such key.
    return found == TranslationKeys.end() ? TranslationTarget::None : found->target;
}
