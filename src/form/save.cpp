// Saving "config.ini" after moving the previous one aside under a time-stamped name.
#include "form/Unit1.h"

#include "os/filemove.h"
#include "os/folderprobe.h"
#include "os/savefile.h"
#include "os/timestamp.h"
#include "platform/dialogs.h"
#include "platform/sleep.h"
#include "rules/config_file.h"

namespace {

constexpr int pauseBeforeWrite = 500;

} // namespace

// The file is written whole under another name and then renamed into place, so a failed
// write never leaves a cut-short "config.ini"; when it fails after this save moved the
// previous file aside, that file goes back, leaving the folder as it was.
void TForm1::Button4Click(QObject *)
{
    tempstr = NowInTS();
    const QString configName = configFileName();
    const QString backupName = QStringLiteral("config_") + tempstr + QStringLiteral(".txt");
    // A failed move goes unreported: the save then goes ahead over "config.ini".
    const bool movedAside = FileExists(configName) && os::moveFileNoReplace(configName, backupName);
    Sleep(pauseBeforeWrite);

    bool written = false;
    try {
        written = os::saveFileAtomically(configName, configFileBytes(Memo2->Text()));
        if (written) {
            ShowMessage(QStringLiteral("config.ini correctly saved ;-)"));
            return;
        }
    } catch (...) {
        // Whatever went wrong, the user learns only that the file was not saved.
    }
    if (!written && movedAside)
        os::moveFileNoReplace(backupName, configName);
    ShowMessage(QStringLiteral("config.ini NO SAVED !!!"));
}

QString NowInTS()
{
    return os::formatTimeStamp(os::now());
}
