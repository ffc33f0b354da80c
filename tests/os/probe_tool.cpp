// Runs the write probe ("probe FOLDER") or the existence test ("exists FOLDER"), for tests that
// run it in a child with a library loaded in front of the C library. Exit status 0: writable or
// existing, 1: not, 2: misuse.
#include "os/folderprobe.h"

#include <QString>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString what = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (what == QLatin1String("probe"))
        return os::probeWritable(folder) ? 0 : 1;
    if (what == QLatin1String("exists"))
        return DirectoryExists(folder) ? 0 : 1;
    return 2;
}
