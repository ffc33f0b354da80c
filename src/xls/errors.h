// The reader's own kinds of xls::Error: what the entry points tell apart when they word the
// message, and what the record readers catch when a short field is not the whole file's fault.
#pragma once

#include "workbook.h"

namespace xls {

// A reason the reader refuses a file that is not damaged (encrypted, unsupported format...).
// Its message is the whole reason; the entry points prefix the file name.
class Refusal : public Error {
public:
    using Error::Error;
};

// Damage found in the workbook stream; the entry points add the file name and "damaged".
class Damaged : public Error {
public:
    using Error::Error;
};

// A record body that ends before the fields being read. Fields that may be missing (a tab's
// name, a format's code, a link record) are caught by their reader; elsewhere it is damage.
class ShortRecord : public Error {
public:
    ShortRecord() : Error("record shorter than its fields") {}
};

} // namespace xls
