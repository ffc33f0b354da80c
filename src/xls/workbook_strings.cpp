// Strings as records hold them (BIFF8 Unicode strings, BIFF5 byte strings, the shared string
// table across CONTINUE records) and the rule that makes cell text of them.
#include "workbook_strings.h"

#include "records.h"
#include "text.h"

#include <cstring>

namespace xls {

std::string readUnicodeString(Cursor &c, bool longCount)
{
    const size_t cch = longCount ? c.u16() : c.u8();
    if (cch == 0 && c.atEnd())
        return {};
    const uint8_t flags = c.u8();
    size_t runs = 0, ext = 0;
    if (flags & 0x08)
        runs = c.u16();
    if (flags & 0x04)
        ext = c.u32();
    std::string text = (flags & 0x01) ? utf16leToUtf8(c.bytes(cch * 2)) : latin1ToUtf8(c.bytes(cch));
    // Rich-text runs and phonetic data: skipped when the body holds them (only text matters).
    const size_t tail = runs * 4 + ext;
    c.skip(std::min(tail, c.remaining()));
    return text;
}

std::string readByteString(Cursor &c, bool longCount, int codepage)
{
    const size_t cch = longCount ? c.u16() : c.u8();
    return codepageToUtf8(c.bytes(cch), codepage);
}

namespace {

// Reads across SST segments. Header fields, runs and phonetic data cross a boundary plainly;
// characters that cross one resume after a fresh flags byte (bit 0: UTF-16).
class SstReader {
public:
    explicit SstReader(const std::vector<std::span<const uint8_t>> &segments) : m_segments(segments) {}

    bool atEnd()
    {
        settle();
        return m_segment >= m_segments.size();
    }

    bool u8(uint8_t &v)
    {
        settle();
        if (m_segment >= m_segments.size())
            return false;
        v = m_segments[m_segment][m_pos++];
        return true;
    }
    bool u16(uint32_t &v)
    {
        uint8_t low, high;
        if (!u8(low) || !u8(high))
            return false;
        v = uint32_t(low | high << 8);
        return true;
    }
    bool u32(uint32_t &v)
    {
        uint32_t lo, hi;
        if (!u16(lo) || !u16(hi))
            return false;
        v = lo | hi << 16;
        return true;
    }
    bool skip(uint64_t n)
    {
        while (n > 0) {
            settle();
            if (m_segment >= m_segments.size())
                return false;
            const size_t take = size_t(std::min<uint64_t>(n, m_segments[m_segment].size() - m_pos));
            m_pos += take;
            n -= take;
        }
        return true;
    }
    // The characters as UTF-16LE (Latin-1 widened), following them across segments.
    bool chars(size_t cch, bool wide, std::vector<uint8_t> &utf16)
    {
        utf16.clear();
        while (utf16.size() < 2 * cch) {
            if (m_segment >= m_segments.size())
                return false;
            if (m_pos >= m_segments[m_segment].size()) {
                // The characters continue in the next record, after a fresh flags byte.
                ++m_segment;
                m_pos = 0;
                if (m_segment >= m_segments.size() || m_segments[m_segment].empty())
                    continue;
                wide = m_segments[m_segment][m_pos++] & 0x01;
                continue;
            }
            const auto &s = m_segments[m_segment];
            const size_t width = wide ? 2 : 1;
            const size_t avail = (s.size() - m_pos) / width;
            if (avail == 0) { // half a code unit left: drop it
                m_pos = s.size();
                continue;
            }
            const size_t take = std::min(avail, cch - utf16.size() / 2);
            const uint8_t *p = s.data() + m_pos;
            if (wide) {
                utf16.insert(utf16.end(), p, p + 2 * take);
            } else {
                for (size_t i = 0; i < take; ++i) {
                    utf16.push_back(p[i]);
                    utf16.push_back(0);
                }
            }
            m_pos += take * width;
        }
        return true;
    }

    // The characters when they lie whole in the current segment (no continuation inside).
    bool direct(size_t cch, bool wide, std::string &out)
    {
        if (m_segment >= m_segments.size())
            return cch == 0;
        const auto &s = m_segments[m_segment];
        const size_t bytes = cch * (wide ? 2 : 1);
        if (s.size() - m_pos < bytes)
            return false;
        const auto chars = s.subspan(m_pos, bytes);
        m_pos += bytes;
        if (wide)
            appendUtf16le(out, chars);
        else
            appendLatin1(out, chars);
        return true;
    }

private:
    // Moves past exhausted segments.
    void settle()
    {
        while (m_segment < m_segments.size() && m_pos >= m_segments[m_segment].size()) {
            ++m_segment;
            m_pos = 0;
        }
    }

    const std::vector<std::span<const uint8_t>> &m_segments;
    size_t m_segment = 0;
    size_t m_pos = 0;
};

} // namespace

std::string readUnicodeString(const std::vector<std::span<const uint8_t>> &segments, size_t offset)
{
    SstReader r(segments);
    uint32_t cch = 0, runs = 0, ext = 0;
    uint8_t flags = 0;
    if (!r.skip(offset) || !r.u16(cch))
        throw ShortRecord();
    if (cch == 0 && r.atEnd())
        return {};
    if (!r.u8(flags) || ((flags & 0x08) && !r.u16(runs)) || ((flags & 0x04) && !r.u32(ext)))
        throw ShortRecord();
    std::vector<uint8_t> utf16;
    if (!r.chars(cch, flags & 0x01, utf16))
        throw ShortRecord();
    return utf16leToUtf8(utf16);
}

SharedStrings parseSst(const std::vector<std::span<const uint8_t>> &segments)
{
    SharedStrings out;
    size_t total = 0;
    for (auto s : segments)
        total += s.size();
    out.text.reserve(total); // backed by the record bytes (grows for non-ASCII text)
    SstReader r(segments);
    std::vector<uint8_t> utf16;
    while (!r.atEnd()) {
        uint32_t cch = 0, runs = 0, ext = 0;
        uint8_t flags = 0;
        if (!r.u16(cch) || !r.u8(flags))
            break;
        if ((flags & 0x08) && !r.u16(runs))
            break;
        if ((flags & 0x04) && !r.u32(ext))
            break;
        const size_t mark = out.text.size();
        if (!r.direct(cch, flags & 0x01, out.text)) {
            if (!r.chars(cch, flags & 0x01, utf16)) {
                out.text.resize(mark);
                break;
            }
            appendUtf16le(out.text, utf16);
        }
        if (out.text.size() > UINT32_MAX)
            break;
        out.ends.push_back(uint32_t(out.text.size()));
        if (!r.skip(uint64_t(runs) * 4 + ext))
            break;
    }
    return out;
}

namespace {

// Nothing to trim at either end and no line break to rewrite.
bool isClean(std::string_view text)
{
    return !text.empty() && uint8_t(text.front()) > 0x20 && uint8_t(text.back()) > 0x20
           && std::memchr(text.data(), '\r', text.size()) == nullptr
           && std::memchr(text.data(), '\n', text.size()) == nullptr;
}

} // namespace

std::string cleanText(std::string &&text)
{
    if (isClean(text))
        return std::move(text);
    return cleanText(std::string_view(text));
}

std::string cleanText(std::string_view text)
{
    if (isClean(text))
        return std::string(text);
    size_t begin = 0, end = text.size();
    while (begin < end && uint8_t(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && uint8_t(text[end - 1]) <= 0x20)
        --end;
    text = text.substr(begin, end - begin);
    if (text.find_first_of("\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (ch == '\n') {
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace xls
