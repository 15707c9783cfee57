/*
 * A null text becomes an empty one, or gives a zero or null result, before anything is read from
 * it. Appending and formatting build on other routines here: StrAppend measures what dest holds
 * and lets StrCopy fill the rest, and StrPrintF hands its arguments to StrPrintFV. The integer
 * conversions share one template that takes its limits from the result type, while TextToFloat
 * leaves the digits to from_chars and applies the sign itself. Nothing is kept between calls; a
 * caller that walks tokens holds its place in its own cursor.
 */
#include "platform/support/text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/support/memory.h"

namespace tessera::platform::support {
namespace {

// Works on unsigned bytes, so those of 0x80 and above pass through unchanged and compare as larger
// than ASCII.
unsigned char FoldCase(const unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool IsSpace(const char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The terminator is not a space, so the loop stops at the end of a blank text.
const char* SkipSpace(const char* text) {
    while (IsSpace(*text)) ++text;
    return text;
}

template <typename Int>
Int ParseDecimal(const char* text) {
    if (!text) return 0;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // Accumulate towards the sign so the most negative value is reachable; saturate on overflow.
    constexpr Int kMax = std::numeric_limits<Int>::max();
    constexpr Int kMin = std::numeric_limits<Int>::min();
    Int value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const int digit = *p - '0';
        if (negative) {
            // Tests before multiplying, since signed overflow is undefined. In 32 bits, with value
            // -214748364, digit 8 gives the bound -214748364 and goes on to reach -2147483648;
            // digit 9 gives the bound -214748363, so kMin is returned.
            if (value < (kMin + digit) / 10) return kMin;
            value = value * 10 - digit;
        } else {
            if (value > (kMax - digit) / 10) return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}

}  // namespace

std::size_t StrCopy(char* dest, const char* src, const std::size_t destSize) {
    if (!dest || destSize == 0) return 0;
    if (!src) src = "";
    std::size_t n = 0;
    // The + 1 keeps a byte for the terminator: size 5 cuts "hello" to "hell", and size 1 copies
    // nothing.
    while (n + 1 < destSize && src[n] != '\0') {
        dest[n] = src[n];
        ++n;
    }
    dest[n] = '\0';
    return n;
}

std::size_t StrAppend(char* dest, const char* src, const std::size_t destSize) {
    if (!dest || destSize == 0) return 0;
    // strnlen stops at destSize, so a dest without a terminator is not read past its end.
    const std::size_t used = strnlen(dest, destSize);
    if (used == destSize) {
        dest[destSize - 1] = '\0';
        return 0;
    }
    // With size 6 and "abc" in dest, StrCopy gets 3 bytes and adds two characters and the
    // terminator.
    return StrCopy(dest + used, src, destSize - used);
}

std::size_t StrLength(const char* text) {
    return text ? std::strlen(text) : 0;
}

char* StrDup(const char* text, const char* tag, const int line) {
    const std::size_t length = StrLength(text);
    auto* copy = static_cast<char*>(MemAlloc(length + 1, tag, line));
    if (!copy) return nullptr;
    // A null text has length 0 and must not reach memcpy; its copy is an empty text, not null.
    if (length) std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

const char* StrFindChar(const char* text, const char c) {
    return text ? std::strchr(text, c) : nullptr;
}
char* StrFindChar(char* text, const char c) {
    return text ? std::strchr(text, c) : nullptr;
}

std::size_t StrPrintFV(char* buffer, const std::size_t size, const char* format, std::va_list args) {
    if (!buffer || size == 0) return 0;
    if (!format) {
        buffer[0] = '\0';
        return 0;
    }
    const int wanted = std::vsnprintf(buffer, size, format, args);
    if (wanted < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text needs, so a cut has to be clamped: 14 wanted in
    // size 4 gives 3.
    return static_cast<std::size_t>(wanted) < size ? static_cast<std::size_t>(wanted) : size - 1;
}

std::size_t StrPrintF(char* buffer, const std::size_t size, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::size_t written = StrPrintFV(buffer, size, format, args);
    va_end(args);
    return written;
}

int StrCompare(const char* a, const char* b, const std::size_t maxLength) {
    if (!a) a = "";
    if (!b) b = "";
    for (std::size_t i = 0; i < maxLength; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both texts end here, as the bytes are equal; going on would read past the terminators.
        if (ca == '\0') return 0;
    }
    return 0;
}

int StrCompareNoCase(const char* a, const char* b, const std::size_t maxLength) {
    if (!a) a = "";
    if (!b) b = "";
    for (std::size_t i = 0; i < maxLength; ++i) {
        const unsigned char ca = FoldCase(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldCase(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == '\0') return 0;
    }
    return 0;
}

std::size_t StrTokenize(const char** cursor, char* buffer, const std::size_t bufferSize,
                        const char* separators, std::uint32_t /*flags*/) {
    if (buffer && bufferSize) buffer[0] = '\0';
    if (!cursor || !*cursor) return 0;
    if (!separators) separators = "";
    const auto isSeparator = [separators](const char c) {
        // strchr also finds the terminator of separators. Without the first test '\0' would count
        // as a separator, and the skipping loop would run past the end of the text.
        return c != '\0' && std::strchr(separators, c) != nullptr;
    };
    const char* p = *cursor;
    while (isSeparator(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    *cursor = p;
    // The cursor has already moved, so a call without a buffer still skips a token.
    if (!buffer || bufferSize == 0) return 0;
    std::size_t n = static_cast<std::size_t>(p - start);
    if (n > bufferSize - 1) n = bufferSize - 1;
    std::memcpy(buffer, start, n);
    buffer[n] = '\0';
    return n;
}

std::int32_t TextToInt(const char* text) {
    return ParseDecimal<std::int32_t>(text);
}
std::int64_t TextToInt64(const char* text) {
    return ParseDecimal<std::int64_t>(text);
}

float TextToFloat(const char* text) {
    if (!text) return 0.0f;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (*p == '+' || *p == '-') return 0.0f;  // from_chars would take a second sign
    float value = 0.0f;
    const char* end = p + std::strlen(p);
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0f;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large becomes infinity and too small zero, as strtof gives.
        double wide = 0.0;
        // Tells the two directions apart: 1e60 and 1e-60 both fit a double, and narrowing them
        // gives infinity and zero. result.ptr marks the end of the matched number.
        const auto wideResult = std::from_chars(p, result.ptr, wide, std::chars_format::general);
        if (wideResult.ec == std::errc{}) {
            value = static_cast<float>(wide);
        } else {
            const char* e = p;
            while (e < result.ptr && *e != 'e' && *e != 'E') ++e;
            // Out of range for double too, so the sign of the exponent decides: 1e-999 gives zero
            // and 1e999 infinity.
            const bool tiny = e + 1 < result.ptr && e[1] == '-';
            value = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        }
    }
    return negative ? -value : value;
}

}  // namespace tessera::platform::support
