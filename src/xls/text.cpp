// Decoding of workbook strings. BIFF5 code pages go through the C library's iconv.
#include "text.h"

#include <cerrno>
#include <iconv.h>
#include <string>

namespace xls {

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string latin1ToUtf8(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (uint8_t b : bytes)
        appendUtf8(out, b);
    return out;
}

std::string utf16leToUtf8(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    const size_t n = bytes.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        char32_t u = char32_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            char32_t low = char32_t(bytes[2 * i + 2] | bytes[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        appendUtf8(out, u);
    }
    return out;
}

namespace {

std::string iconvName(int codepage)
{
    switch (codepage) {
    case 367: return "ASCII";
    case 1200: return "UTF-16LE";
    case 10000:
    case 32768: return "MACINTOSH";
    case 32769: return "CP1252";
    case 1361: return "JOHAB";
    default: return "CP" + std::to_string(codepage);
    }
}

} // namespace

std::string codepageToUtf8(std::span<const uint8_t> bytes, int codepage)
{
    bool ascii = true;
    for (uint8_t b : bytes)
        ascii = ascii && b < 0x80;
    if (ascii)
        return std::string(bytes.begin(), bytes.end());

    iconv_t cd = iconv_open("UTF-8", iconvName(codepage).c_str());
    if (cd == iconv_t(-1))
        cd = iconv_open("UTF-8", "CP1252");
    if (cd == iconv_t(-1))
        return latin1ToUtf8(bytes);

    std::string out;
    std::string in(bytes.begin(), bytes.end());
    char *inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[1024];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, size_t(outPtr - buffer));
        if (r == size_t(-1) && errno != E2BIG) {
            // An undefined byte, or a lead byte without its trail: one replacement, then go on.
            appendUtf8(out, 0xFFFD);
            ++inPtr;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace xls
