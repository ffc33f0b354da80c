// Runs the write probe on the folder named by its argument, for tests that run it in a child
// with a library loaded in front of the C library. Exit status 0: writable, 1: not, 2: misuse.
#include "os/folderprobe.h"

#include <QString>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    return os::probeWritable(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
