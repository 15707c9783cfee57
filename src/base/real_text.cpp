/*
 * Converts Real to and from text, reading through the platform's helper and formatting in a local
 * buffer.
 */
#include "base/real_text.h"

#include <charconv>

#include "platform/support/text.h"

namespace tessera {

Real RealFromText(const char* text) {
    return platform::support::TextToFloat(text);
}

std::size_t RealWriteText(const Real value, char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    // Holds the full text before StrCopy cuts it; to_chars adds no terminator, so one byte is kept
    // for it.
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof(digits) - 1, value);
    *result.ptr = '\0';
    return platform::support::StrCopy(buffer, digits, size);
}

}  // namespace tessera
