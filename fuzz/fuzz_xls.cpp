// Feeds arbitrary bytes to the workbook reader: it may refuse them, never crash or hang.
#include "xls/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        xls::readActiveSheetFromMemory(data, size, "fuzz.xls");
    } catch (const xls::Error &) {
    }
    return 0;
}
