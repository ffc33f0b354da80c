// The window's integer conversion: the instrument count typed into the combo or read
// back from "config.ini" becomes a signed 32-bit number, or an EConvertError.
#pragma once

#include "os/errors.h"

#include <QString>
#include <cstdint>

// Leading blanks (U+0020 only), an optional "+" or "-", then either decimal digits within
// the signed 32-bit range or hexadecimal digits after "$", "x", "X", "0x" or "0X" (up to
// FFFFFFFF, read as the 32-bit pattern, so "$FFFFFFFF" is -1; a "-" then negates it).
// Anything else, a trailing blank included, throws EConvertError.
int32_t StrToInt(const QString &text);
