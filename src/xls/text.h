// Character decoding of the workbook's strings into UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace xls {

// BIFF8 "compressed" strings: one byte per character, the low byte of UTF-16 (Latin-1).
std::string latin1ToUtf8(std::span<const uint8_t> bytes);

// UTF-16LE code units; an unpaired surrogate becomes U+FFFD.
std::string utf16leToUtf8(std::span<const uint8_t> bytes);

// The same two, appended to out.
void appendLatin1(std::string &out, std::span<const uint8_t> bytes);
void appendUtf16le(std::string &out, std::span<const uint8_t> bytes);

// BIFF5 8-bit strings in the workbook's code page (CODEPAGE record; 1252 when absent).
// Unknown code pages are read as Windows-1252; undecodable bytes become U+FFFD.
std::string codepageToUtf8(std::span<const uint8_t> bytes, int codepage);

// Appends one Unicode scalar value as UTF-8.
void appendUtf8(std::string &out, char32_t c);

} // namespace xls
