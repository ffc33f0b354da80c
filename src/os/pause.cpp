// Blocking pause on nanosleep, resumed with the time left after a signal.
#include "os/pause.h"

#include <cerrno>
#include <ctime>

namespace os {

void pauseBlocking(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace os
