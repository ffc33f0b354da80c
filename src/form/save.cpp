// Saving "config.ini" and keeping the previous one under a time-stamped name.
#include "form/Unit1.h"

#include "os/folderprobe.h"
#include "os/savefile.h"
#include "os/timestamp.h"
#include "platform/dialogs.h"
#include "platform/sleep.h"
#include "rules/config_file.h"

namespace {

constexpr int pauseBeforeWrite = 500;

} // namespace

// The previous file takes its backup name in the same step in which the new one takes
// "config.ini", so the name is never missing; any failed step leaves the folder as it was.
void TForm1::Button4Click(QObject *)
{
    tempstr = NowInTS();
    Sleep(pauseBeforeWrite);
    // Looked at after the pause, so that a file removed meanwhile is simply created anew.
    const QString configName = configFileName();
    const QString backupName =
        FileExists(configName) ? QStringLiteral("config_") + tempstr + QStringLiteral(".txt") : QString();

    try {
        if (os::saveWithBackup(configName, backupName, configFileBytes(Memo2->Text()))) {
            ShowMessage(QStringLiteral("config.ini correctly saved ;-)"));
            return;
        }
    } catch (...) {
        // Whatever went wrong, the user learns only that the file was not saved.
    }
    ShowMessage(QStringLiteral("config.ini NO SAVED !!!"));
}

QString NowInTS()
{
    return os::formatTimeStamp(os::now());
}
