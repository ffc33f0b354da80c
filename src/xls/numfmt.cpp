// Placeholder until the number formatter lands: General for everything.
#include "numfmt.h"

#include <cstdio>

namespace xls {

std::string_view builtinFormatCode(int) { return "General"; }

std::string formatGeneral(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string formatNumber(double value, std::string_view, bool) { return formatGeneral(value); }

std::string formatText(std::string_view text, std::string_view) { return std::string(text); }

} // namespace xls
