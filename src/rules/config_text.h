// The number of trace lines an instrument count gives to the configuration text.
#pragma once

#include <cstdint>

// How many of "traVision1=" to "traVision3=" follow the count: none at 0 or below, three at
// most however large the count.
int traceLineCount(int32_t instrumentCount);
