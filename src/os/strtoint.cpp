// Integer conversion with the rules and the French error text the window shows.
#include "os/strtoint.h"

#include <optional>

namespace {

// The digit's value in base 16 for 0-9, a-f or A-F, so 'B' gives 11; -1 for any other character,
// which makes parse reject the whole text.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<int32_t> parse(const QString &text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }

    bool hex = false;
    // A single prefix character is skipped for "$", "x" or "X"; "0x" counts only when a character
    // follows the "0", so "0" alone stays decimal zero.
    if (i < size && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < size && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left after the blanks, sign and prefix is refused: "", "  ", "-" and "$" all end
    // here.
    if (i == size)
        return std::nullopt;

    if (hex) {
        uint64_t value = 0;
        for (; i < size; ++i) {
            const int digit = hexDigit(text.at(i).unicode());
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(digit);
            // Checked after every digit, so the value never leaves 64 bits; "$100000000" fails on
            // its ninth digit.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32-bit pattern is the number; negating wraps like the 32-bit arithmetic it stands for.
        const uint32_t bits = static_cast<uint32_t>(value);
        // For "-$1", bits is 1 and 0u - 1 is 0xFFFFFFFF, giving -1.
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }

    // Accumulate the magnitude; the negative range reaches one further than the positive.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    uint64_t value = 0;
    for (; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // "-2147483648" reaches the limit 2^31 and passes; "2147483648" exceeds 2^31 - 1 and
        // fails.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

} // namespace

int32_t StrToInt(const QString &text)
{
    if (const std::optional<int32_t> value = parse(text))
        return *value;
    throw EConvertError(QStringLiteral("''%1'' n'est pas une valeur enti\u00e8re valide").arg(text));
}
