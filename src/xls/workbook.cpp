// Placeholder until the reader lands.
#include "workbook.h"

namespace xls {

Sheet readActiveSheet(const std::string &path) { throw Error("cannot read \"" + path + "\": reader not built yet"); }

Sheet readActiveSheetFromMemory(const uint8_t *, size_t, const std::string &name)
{
    throw Error("cannot read \"" + name + "\": reader not built yet");
}

} // namespace xls
