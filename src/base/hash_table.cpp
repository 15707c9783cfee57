/*
 * Forwards text hashing and measuring to the platform helpers; the size includes the terminator,
 * so "abc" gives 4.
 */
#include "base/hash_table.h"

#include "platform/support/hash.h"
#include "platform/support/text.h"

namespace tessera::hash_keys {

uint32_t HashText(const char* text) {
    return platform::support::HashString(text);
}

std::size_t TextSize(const char* text) {
    return platform::support::StrLength(text) + 1;
}

}  // namespace tessera::hash_keys
