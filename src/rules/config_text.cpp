// The lines of the configuration text that are chosen rather than copied from a box.
#include "rules/config_text.h"

#include "rules/instrument_grid.h"

#include <array>

namespace {

using ItemLines = std::array<const char *, 3>;

std::optional<QString> lineOfItem(const ItemLines &lines, int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(lines.size()))
        return std::nullopt;
    return QString::fromLatin1(lines[static_cast<std::size_t>(itemIndex)]);
}

} // namespace

std::optional<QString> autoResolutionLine(int itemIndex)
{
    return lineOfItem({"Autores=NO", "Autores=YES", "Autores=BOTH"}, itemIndex);
}

std::optional<QString> languageLine(int itemIndex)
{
    return lineOfItem({"Language=uk", "Language=fr", "Language=nl"}, itemIndex);
}

// The trace lines copy the grid's instrument rows.
int traceLineCount(int32_t instrumentCount)
{
    return GridInstruments(instrumentCount);
}
