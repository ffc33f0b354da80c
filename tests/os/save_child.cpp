// A child that saves once, for the fault table: save_child FOLDER TEXT BACKUP saves TEXT as
// config.ini in FOLDER, keeping the previous file under BACKUP when that is not empty (as the
// save button does when config.ini exists). Exit 0: saved, 1: not saved, 2: bad call.
#include "os/savefile.h"

#include <QByteArray>
#include <QString>
#include <dlfcn.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 4 || ::chdir(argv[1]) != 0)
        return 2;
    const QByteArray bytes(argv[2]);
    const QString name = QStringLiteral("config.ini");
    const QString backup = QString::fromLocal8Bit(argv[3]);

    // Present only when the fault library is preloaded.
    using Hook = void (*)();
    const auto arm = reinterpret_cast<Hook>(::dlsym(RTLD_DEFAULT, "brim_fault_arm"));
    const auto disarm = reinterpret_cast<Hook>(::dlsym(RTLD_DEFAULT, "brim_fault_disarm"));
    if (arm && disarm)
        arm();
    const bool saved = os::saveWithBackup(name, backup, bytes);
    if (arm && disarm)
        disarm();
    return saved ? 0 : 1;
}
