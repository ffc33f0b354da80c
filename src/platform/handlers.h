// The one door through which Qt enters the window's handlers.
#pragma once

#include <functional>

// Runs a handler for an event that came from Qt; any error it raises is shown in the error
// box and goes no further, so no C++ exception crosses the event loop. Handlers run from
// code (Click(), SetItemIndex, ...) do not pass here: their errors reach the caller.
void RunGuarded(const std::function<void()> &handler);
