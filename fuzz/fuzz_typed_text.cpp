// Typed text as the window layer hands it over: every character found is a valid code point, and
// no more characters come out than bytes went in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/typed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The window layer hands over a terminated text; a zero byte inside ends it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto characters = tessera::platform::app::TypedCharacters(text.c_str());
    if (characters.size() > size) std::abort();
    for (const std::uint32_t c : characters) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
    }
    return 0;
}
