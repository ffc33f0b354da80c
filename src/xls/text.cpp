// Decoding of workbook strings. BIFF5 code pages go through the C library's iconv.
#include "text.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace xls {

namespace {

// Writes one Unicode scalar value as UTF-8 at o and returns the end; o has room for four bytes.
inline char *putUtf8(char *o, char32_t c)
{
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | (c >> 18));
        *o++ = char(0x80 | ((c >> 12) & 0x3F));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

} // namespace

void appendUtf8(std::string &out, char32_t c)
{
    char buffer[4];
    out.append(buffer, size_t(putUtf8(buffer, c) - buffer));
}

void appendLatin1(std::string &out, std::span<const uint8_t> bytes)
{
    // ASCII runs are copied whole; they are checked eight bytes at a time.
    const uint8_t *p = bytes.data();
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        size_t j = i;
        for (uint64_t w; j + 8 <= n; j += 8) {
            std::memcpy(&w, p + j, 8);
            if (w & 0x8080808080808080ull)
                break;
        }
        while (j < n && p[j] < 0x80)
            ++j;
        out.append(reinterpret_cast<const char *>(p + i), j - i);
        for (i = j; i < n && p[i] >= 0x80; ++i) {
            out += char(0xC0 | (p[i] >> 6));
            out += char(0x80 | (p[i] & 0x3F));
        }
    }
}

void appendUtf16le(std::string &out, std::span<const uint8_t> bytes)
{
    // Written through a pointer into room for the longest result: a code unit takes at most
    // three bytes, a surrogate pair four for its two units.
    const size_t n = bytes.size() / 2;
    const uint8_t *p = bytes.data();
    const size_t base = out.size();
    out.resize(base + 3 * n);
    char *const start = out.data() + base;
    char *o = start;
    for (size_t i = 0; i < n; ++i) {
        for (uint64_t w; i + 4 <= n; i += 4) { // four ASCII units at a time
            std::memcpy(&w, p + 2 * i, 8);
            if (w & 0xFF80FF80FF80FF80ull)
                break;
            o[0] = char(p[2 * i]);
            o[1] = char(p[2 * i + 2]);
            o[2] = char(p[2 * i + 4]);
            o[3] = char(p[2 * i + 6]);
            o += 4;
        }
        if (i >= n)
            break;
        char32_t u = char32_t(p[2 * i] | p[2 * i + 1] << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            const char32_t low = char32_t(p[2 * i + 2] | p[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        o = putUtf8(o, u);
    }
    out.resize(base + size_t(o - start));
}

std::string latin1ToUtf8(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    appendLatin1(out, bytes);
    return out;
}

std::string utf16leToUtf8(std::span<const uint8_t> bytes)
{
    std::string out;
    appendUtf16le(out, bytes);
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
