// Composing the configuration text in the memo: the validate action and the two hidden
// buttons it clicks, the reset and the language line.
#include "form/Unit1.h"

#include "form/config_settings.h"
#include "rules/config_reader.h"
#include "rules/config_text.h"

namespace {

constexpr int composedFontSize = 8;

void appendLine(TForm1 &form, int line)
{
    for (const ConfigSetting &setting : configSettings()) {
        if (setting.composedLine != line)
            continue;
        if (const std::optional<QString> value = setting.compose(form))
            form.Memo2->Append(setting.rule.key.toString() + *value);
    }
}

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
    appendLine(*this, languageLine);
}

// Values go in as the boxes hold them: never trimmed, checked or converted. "instrCount="
// takes the combo's text while the block follows n_instr, so the two can differ.
void TForm1::Button3Click(QObject *)
{
    Button1->Click();
    Memo2->SetHeight(memoTall);
    for (int line = 1; line <= lastComposedLine(); ++line) {
        if (line == languageLine)
            Button2->Click();
        else
            appendLine(*this, line);
    }
    if (n_instr > 0) {
        Memo2->Append(QStringLiteral("[Multi]"));
        Memo2->Append(config_reader::countKey.toString() + AdvComboBox1->Text());
    }
    for (int row = 1; row <= traceLineCount(n_instr); ++row)
        Memo2->Append(config_reader::traceKey(row) + Com_Grid->Cells(1, row));
    Button4->setVisible(true);
}
