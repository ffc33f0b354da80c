// The once-a-second folder checks: eleven folder texts coloured by what the file system says,
// then the validity flag and the validate button that follows it.
#include "form/Unit1.h"

#include "form/folder_colours.h"
#include "os/folderprobe.h"

namespace {

constexpr int firstCheckedRow = 1;
constexpr int lastCheckedRow = 6;
constexpr int pathCol = 1;
constexpr int statusCol = 2;

const FolderTests &systemTests()
{
    static const FolderTests tests{DirectoryExists, IsDirectoryWriteable};
    return tests;
}

void checkEdit(TAdvEdit *edit)
{
    applyFolderStatus([edit] { return edit->Text(); },
                      [edit](FolderState state) { edit->SetColorEx(folderColour(state)); }, systemTests());
}

} // namespace

void TForm1::Timer1Timer(QObject *)
{
    // Every row is checked whatever the row count: the grid keeps cells beyond it.
    for (int row = firstCheckedRow; row <= lastCheckedRow; ++row) {
        applyFolderStatus([this, row] { return Com_Grid->Cells(pathCol, row); },
                          [this, row](FolderState state) {
                              Com_Grid->ColorRect(statusCol, row, statusCol, row, folderColour(state));
                          },
                          systemTests());
    }
    for (TAdvEdit *edit : {GridDest, ResolvDest, DAT_Source, Source})
        checkEdit(edit);
    // Checked whether or not the GLIMS lines are wanted.
    checkEdit(InfoToLis_Edit);

    const std::optional<bool> valid = folderValidity(
        n_instr, [this](int row) { return showsWritable(Com_Grid->GetColors(statusCol, row)); },
        [this] { return showsWritable(GridDest->ColorEx()); });
    if (valid)
        OK = *valid;

    Label5->setVisible(OK);
    Button3->setVisible(OK);
}

bool IsDirectoryWriteable(const QString &folder)
{
    return os::probeWritable(folder);
}
