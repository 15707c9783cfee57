#include "base/hash_table.h"

#include <cstring>

#include "platform/support/hash.h"
#include "platform/support/text.h"

namespace tessera::hash_keys {

uint32_t HashText(const char* text) {
    return platform::support::HashString(text);
}

bool TextEqualNoCase(const char* a, const char* b) {
    return platform::support::StrCompareNoCase(a, b) == 0;
}

bool TextEqual(const char* a, const char* b) {
    return platform::support::StrCompare(a, b) == 0;
}

std::size_t TextSize(const char* text) {
    return platform::support::StrLength(text) + 1;
}

void CopyText(char* destination, const char* text) {
    const std::size_t size = TextSize(text);
    if (size > 1) std::memcpy(destination, text, size - 1);
    destination[size - 1] = '\0';
}

}  // namespace tessera::hash_keys
