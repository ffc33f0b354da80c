// Workbook strings: BIFF8 Unicode strings, BIFF5 byte strings, the shared string table, and
// the output rule for cell text.
#pragma once

#include "cursor.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

// BIFF8 XLUnicodeString (longCount: cch u16) or ShortXLUnicodeString (cch u8): flags, optional
// run count and phonetic size, characters; the runs and phonetic data after the characters are
// skipped when present. A zero-length string may lack its flags byte.
std::string readUnicodeString(Cursor &c, bool longCount);

// The same (cch u16) for a record that goes on in CONTINUE records: segments are its body, then
// each CONTINUE body; the string starts at offset in the body. Characters that cross into the
// next segment resume after a fresh flags byte. Throws ShortRecord when the segments end first.
std::string readUnicodeString(const std::vector<std::span<const uint8_t>> &segments, size_t offset);

// BIFF5 string: cch (u8 or u16) then bytes in the code page.
std::string readByteString(Cursor &c, bool longCount, int codepage);

// The shared strings, UTF-8, kept end to end in one buffer.
struct SharedStrings {
    std::string text;
    std::vector<uint32_t> ends; // end offset of each string in text
    size_t size() const { return ends.size(); }
    std::string_view operator[](size_t i) const
    {
        const uint32_t b = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(b, ends[i] - b);
    }
};

// The SST (0x00FC): the body after its 8-byte header, then each CONTINUE body. Stops at the
// first string the data does not hold completely.
SharedStrings parseSst(const std::vector<std::span<const uint8_t>> &segments);

// Line breaks (CR LF, CR, LF) to CR LF, then U+0000..U+0020 trimmed from both ends.
std::string cleanText(std::string_view text);
std::string cleanText(std::string &&text); // moves the text when it needs no change

} // namespace xls
