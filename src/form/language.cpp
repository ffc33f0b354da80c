// The language choice: the window's keyed texts from the translation table.
#include "form/Unit1.h"

#include "form/captions.h"
#include "os/folderprobe.h"
#include "rules/config_file.h"
#include "rules/translation.h"

void TForm1::RG_langueClick(QObject *)
{
    startConfigText();

    const int column = LanguageColumn(RG_langue->ItemIndex());
    const int rows = AdvStringGrid1->RowCount();
    // The scan's own index: nothing run from inside the loop can move it.
    for (int row = 1; row < rows; ++row) {
        const QString key = AdvStringGrid1->Cells(0, row);
        const TranslatedCaption *caption = findCaption(key);
        // Tested afresh at each status row: a save may have created the file meanwhile.
        if (caption && caption->fromStatusRow)
            caption->set(*this,
                         AdvStringGrid1->Cells(column, StatusTextRow(row, FileExists(configFileName()))));
        Label6->repaint();
        if (caption && !caption->fromStatusRow)
            caption->set(*this, AdvStringGrid1->Cells(column, row));
    }

    AdvComboBox1->SetVisibleEx(true);
}
