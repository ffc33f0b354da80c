// How the language choice reads the translation table: which language column, which key
// names which text of the window, and which row holds the status text.
#pragma once

#include <QStringView>
#include <array>

// The texts a key of the table can replace, in the order the keys are tested.
enum class TranslationTarget {
    None,
    Status,          // "Label6.Caption"
    CountLabel,      // "AdvComboBox1.LabelCaption"
    MenuItem,        // "MainMenu1.Instructions1"
    PrefixLabel,     // "Prefix_edit.LabelCaption"
    ExtensionLabel,  // "extention_edit.LabelCaption"
    CycleLabel,      // "Cycle.LabelCaption"
    GridDestLabel,   // "GridDest.LabelCaption"
    ResolvDestLabel, // "ResolvDest.LabelCaption"
    DatSourceLabel,  // "DAT_Source.LabelCaption"
    SourceLabel,     // "Source.LabelCaption"
    GlimsHeading,    // "Label1.Caption"
    PanelHint,       // "Label2.Caption"
    GlimsPrefixLabel, // "InfoToLISPrefix_Edit.LabelCaption"
    GlimsFolderLabel, // "InfoToLis_Edit.LabelCaption"
    ValidHint,       // "Label5.Caption"
    ReduceButton,    // "Button5.Caption"
    SaveButton,      // "Button4.Caption"
    ValidateButton,  // "Button3.Caption"
    PathHeader,      // "com_grid"
};

struct TranslationKey {
    QStringView key;
    TranslationTarget target;
};

// Every key the table may hold, in the order they are tested.
extern const std::array<TranslationKey, 19> TranslationKeys;

// The target a key names: the whole text compared exactly, case included; None otherwise.
TranslationTarget TranslationTargetOf(QStringView key);

// The table column of a language item: English 1, French 2, Dutch 3.
constexpr int LanguageColumn(int itemIndex)
{
    return itemIndex + 1;
}

// The row whose text the status label takes, for the row keyed "Label6.Caption": that row
// when "config.ini" exists, the row below otherwise.
constexpr int StatusTextRow(int keyRow, bool configExists)
{
    return configExists ? keyRow : keyRow + 1;
}
