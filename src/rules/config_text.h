// The fixed pieces of the configuration text: the lines chosen by a radio item and the
// number of trace lines an instrument count gives.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// "Autores=NO", "Autores=YES" or "Autores=BOTH" for items 0 to 2; nothing for no item.
std::optional<QString> autoResolutionLine(int itemIndex);

// "Language=uk", "Language=fr" or "Language=nl" for items 0 to 2; nothing for no choice.
std::optional<QString> languageLine(int itemIndex);

// How many of "traVision1=" to "traVision3=" follow the count: none at 0 or below, three at
// most however large the count.
int traceLineCount(int32_t instrumentCount);
