// Composing the configuration text in the memo: the validate action and the two hidden
// buttons it clicks, the reset and the language line.
#include "form/Unit1.h"

#include "rules/config_text.h"

namespace {

constexpr int composedFontSize = 8;

} // namespace

void TForm1::startConfigText()
{
    Memo2->Clear();
    Memo2->SetFontSize(composedFontSize);
    Memo2->Append(QStringLiteral("[Main]"));
}

void TForm1::Button1Click(QObject *)
{
    startConfigText();
    Memo2->Repaint();
}

void TForm1::Button2Click(QObject *)
{
    if (const std::optional<QString> line = languageLine(RG_langue->ItemIndex()))
        Memo2->Append(*line);
}

// Values go in as the boxes hold them: never trimmed, checked or converted. "instrCount="
// takes the combo's text while the block follows n_instr, so the two can differ.
void TForm1::Button3Click(QObject *)
{
    Button1->Click();
    Memo2->SetHeight(memoTall);
    if (const std::optional<QString> line = autoResolutionLine(RadioGroup1->ItemIndex()))
        Memo2->Append(*line);
    Memo2->Append(QStringLiteral("Visible=") + IsVisible->Text());
    Memo2->Append(QStringLiteral("Source=") + Source->Text());
    Memo2->Append(QStringLiteral("DAT_Source=") + DAT_Source->Text());
    Memo2->Append(QStringLiteral("Prefix=") + Prefix_edit->Text());
    Memo2->Append(QStringLiteral("Extension=") + extention_edit->Text());
    Memo2->Append(QStringLiteral("Cycle=") + Cycle->Text());
    Button2->Click();
    Memo2->Append(QStringLiteral("GridDest=") + GridDest->Text());
    Memo2->Append(QStringLiteral("ResolvDest=") + ResolvDest->Text());
    if (CheckBox1->isChecked()) {
        Memo2->Append(QStringLiteral("InfoToLis=") + InfoToLis_Edit->Text());
        Memo2->Append(QStringLiteral("InfoToLisPrefix=") + InfoToLISPrefix_Edit->Text());
    }
    if (n_instr > 0) {
        Memo2->Append(QStringLiteral("[Multi]"));
        Memo2->Append(QStringLiteral("instrCount=") + AdvComboBox1->Text());
    }
    for (int row = 1; row <= traceLineCount(n_instr); ++row)
        Memo2->Append(QStringLiteral("traVision%1=").arg(row) + Com_Grid->Cells(1, row));
    Button4->setVisible(true);
}
