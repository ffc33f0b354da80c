// The instrument count and the preparation of the instrument grid.
#include "rules/instrument_grid.h"

#include "form/Unit1.h"
#include "os/strtoint.h"
#include "platform/sleep.h"

namespace {

constexpr int hintPauseMs = 500;

} // namespace

void TForm1::AdvComboBox1Change(QObject *)
{
    Button6->Click();
}

void TForm1::Button6Click(QObject *)
{
    // The status column keeps its texts and colours; hidden rows are emptied too.
    const int rows = Com_Grid->RowCount();
    for (int row = 1; row < rows; ++row) {
        Com_Grid->SetCells(0, row, QString());
        Com_Grid->SetCells(1, row, QString());
    }

    // A text that does not convert ends here, the count as it was and the emptying done.
    n_instr = StrToInt(AdvComboBox1->Text());

    if (n_instr > 0) {
        Label2->setVisible(true);
        // Painted now, so the hint is seen while the thread is blocked.
        Label2->repaint();
        Sleep(hintPauseMs);
        Instr_panel->setVisible(true);
        Label5->setVisible(false);
        Com_Grid->SetCells(1, 0, GridPathHeader());
        Button3->setVisible(false);
    }

    // One step per instrument, so the row count passes through 3 and 5 on its way to 7.
    const int instruments = GridInstruments(n_instr);
    for (int n = 1; n <= instruments; ++n) {
        Com_Grid->SetRowCount(GridRowsFor(n));
        Com_Grid->SetCells(0, n, InstrumentLabel(n));
        Com_Grid->SetCells(1, n, InstrumentPlaceholder(n));
    }
}
