// The half-second pauses of the window: the thread blocks and handles nothing meanwhile.
#pragma once

namespace os {

// Sleeps for the given time (nothing for zero or less); signals do not cut it short.
void pauseBlocking(int milliseconds);

} // namespace os
