#pragma once
// Text hashes used as keys of hash tables and command tables. Both fold ASCII letter case, so texts
// that differ only in case hash alike. The values are fixed: saved data may carry them.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::support {

// Null hashes as the empty text.
std::uint32_t HashString(const char* text);
std::uint64_t HashString64(const char* text);
// The same over a text that need not be terminated.
std::uint32_t HashString(const char* text, std::size_t length);
std::uint64_t HashString64(const char* text, std::size_t length);

}  // namespace tessera::platform::support
