// The language choice: the window's keyed texts from the translation table.
#include "form/Unit1.h"

#include "os/folderprobe.h"
#include "platform/caption.h"
#include "rules/config_file.h"
#include "rules/translation.h"

namespace {

void applyText(TForm1 &form, TranslationTarget target, const QString &text)
{
    switch (target) {
    case TranslationTarget::None:
    case TranslationTarget::Status:
        break;
    case TranslationTarget::CountLabel:
        form.AdvComboBox1->SetLabelCaption(text);
        break;
    case TranslationTarget::MenuItem:
        form.Instructions1->setText(text);
        break;
    case TranslationTarget::PrefixLabel:
        form.Prefix_edit->SetLabelCaption(text);
        break;
    case TranslationTarget::ExtensionLabel:
        form.extention_edit->SetLabelCaption(text);
        break;
    case TranslationTarget::CycleLabel:
        form.Cycle->SetLabelCaption(text);
        break;
    case TranslationTarget::GridDestLabel:
        form.GridDest->SetLabelCaption(text);
        break;
    case TranslationTarget::ResolvDestLabel:
        form.ResolvDest->SetLabelCaption(text);
        break;
    case TranslationTarget::DatSourceLabel:
        form.DAT_Source->SetLabelCaption(text);
        break;
    case TranslationTarget::SourceLabel:
        form.Source->SetLabelCaption(text);
        break;
    case TranslationTarget::GlimsHeading:
        SetCaption(form.Label1, text);
        break;
    case TranslationTarget::PanelHint:
        SetCaption(form.Label2, text);
        break;
    case TranslationTarget::GlimsPrefixLabel:
        form.InfoToLISPrefix_Edit->SetLabelCaption(text);
        break;
    case TranslationTarget::GlimsFolderLabel:
        form.InfoToLis_Edit->SetLabelCaption(text);
        break;
    case TranslationTarget::ValidHint:
        SetCaption(form.Label5, text);
        break;
    case TranslationTarget::ReduceButton:
        form.Button5->setText(text);
        break;
    case TranslationTarget::SaveButton:
        form.Button4->setText(text);
        break;
    case TranslationTarget::ValidateButton:
        form.Button3->setText(text);
        break;
    case TranslationTarget::PathHeader:
        form.Com_Grid->SetCells(1, 0, text);
        break;
    }
}

} // namespace

void TForm1::RG_langueClick(QObject *)
{
    startConfigText();

    const int column = LanguageColumn(RG_langue->ItemIndex());
    const int rows = AdvStringGrid1->RowCount();
    // The scan's own index: nothing run from inside the loop can move it.
    for (int row = 1; row < rows; ++row) {
        const QString key = AdvStringGrid1->Cells(0, row);
        const TranslationTarget target = TranslationTargetOf(key);
        // Tested afresh at each status row: a save may have created the file meanwhile.
        if (target == TranslationTarget::Status)
            SetCaption(Label6, AdvStringGrid1->Cells(column, StatusTextRow(row, FileExists(configFileName()))));
        Label6->repaint();
        applyText(*this, target, AdvStringGrid1->Cells(column, row));
    }

    AdvComboBox1->SetVisibleEx(true);
}
