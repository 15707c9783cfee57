#pragma once
// UTF-8 characters one at a time, for the readers of texts that come from outside (typed text,
// data files): every sequence is checked, and a broken one counts as one bad byte.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::support {

inline constexpr std::int32_t kBadUtf8Character = -1;

// The character at `text` within `available` bytes: its code and its length in bytes. Overlong
// forms, surrogates, codes above U+10FFFF and cut sequences give kBadUtf8Character with length 1;
// nothing available gives length 0.
int DecodeUtf8Character(const char* text, std::size_t available, std::int32_t* code);

}  // namespace tessera::platform::support
