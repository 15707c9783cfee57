// The text markup on arbitrary bytes: the first byte chooses the flags, the rest is the text. Every
// token stays inside the count and the string, and filtering never overfills its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "gfx/text/text_tokens.h"

namespace {

using namespace tessera::text;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint32_t flags = (data[0] & 0x3u) << 11 | (data[0] & 0xCu) << 7;
    // An exactly sized heap copy: a read one past the terminator is seen by the address checker.
    const std::size_t length = size - 1;
    auto text = std::make_unique<char[]>(length + 1);
    std::memcpy(text.get(), data + 1, length);
    text[length] = '\0';
    const std::size_t bounded = BoundedLength(text.get(), length);
    std::size_t left = bounded;
    const char* p = text.get();
    while (left > 0 && *p != '\0') {
        const TextToken token = ParseTextToken(p, left, flags);
        if (token.length < 1 || static_cast<std::size_t>(token.length) > left) __builtin_trap();
        p += token.length;
        left -= static_cast<std::size_t>(token.length);
    }
    const std::size_t bufferSize = 1 + data[0] % 64;
    auto buffer = std::make_unique<char[]>(bufferSize);
    int count = 0;
    const char* const filtered = FilterTextCodes(text.get(), bounded, flags, buffer.get(), bufferSize, &count);
    if (filtered == buffer.get() && std::strlen(filtered) >= bufferSize) __builtin_trap();
    std::uint32_t color = 0;
    GetTrailingColorCode(text.get(), bounded, &color);
    char code[11];
    FormatColorCode(code, sizeof code, color);
    return 0;
}
