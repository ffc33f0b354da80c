// Blocking pause of the user-interface thread.
#include "platform/sleep.h"

#include <QThread>

void Sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
