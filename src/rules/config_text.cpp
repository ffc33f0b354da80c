// The trace lines of the configuration text copy the grid's instrument rows.
#include "rules/config_text.h"

#include "rules/instrument_grid.h"

int traceLineCount(int32_t instrumentCount)
{
    return GridInstruments(instrumentCount);
}
