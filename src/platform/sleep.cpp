// The pause of the user-interface thread, on the system layer's blocking pause.
#include "platform/sleep.h"

#include "os/pause.h"

void Sleep(int milliseconds)
{
    os::pauseBlocking(milliseconds);
}
