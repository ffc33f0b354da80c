// The lines of the configuration text that are chosen rather than copied from a box.
#include "form/config_text.h"

#include <algorithm>

std::optional<QString> autoResolutionLine(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return QStringLiteral("Autores=NO");
    case 1:
        return QStringLiteral("Autores=YES");
    case 2:
        return QStringLiteral("Autores=BOTH");
    default:
        return std::nullopt;
    }
}

std::optional<QString> languageLine(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return QStringLiteral("Language=uk");
    case 1:
        return QStringLiteral("Language=fr");
    case 2:
        return QStringLiteral("Language=nl");
    default:
        return std::nullopt;
    }
}

int traceLineCount(int32_t instrumentCount)
{
    return std::clamp<int32_t>(instrumentCount, 0, 3);
}
