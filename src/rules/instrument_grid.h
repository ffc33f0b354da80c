// What the grid preparation writes for an instrument count: the rows it prepares and the
// fixed texts of those rows, the same in every language.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>

// The grid has rows for the first three instruments only.
constexpr int maxGridInstruments = 3;

// How many instrument rows a count prepares: none for 0 or less, at most three.
constexpr int GridInstruments(int32_t count)
{
    return std::clamp<int32_t>(count, 0, maxGridInstruments);
}

// The grid's row count for that many prepared rows: the header, the instrument rows and as
// many blank rows again.
constexpr int GridRowsFor(int instruments)
{
    return 2 * instruments + 1;
}

inline QString GridPathHeader()
{
    return QStringLiteral("please edit with correct path...");
}

// Instrument n counts from 1.
inline QString InstrumentLabel(int n)
{
    return QStringLiteral("tra Vision %1").arg(n);
}

inline QString InstrumentPlaceholder(int n)
{
    return QStringLiteral("trace Vision %1 path").arg(n);
}
