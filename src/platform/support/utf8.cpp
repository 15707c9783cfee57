#include "platform/support/utf8.h"

namespace tessera::platform::support {

int DecodeUtf8Character(const char* const text, const std::size_t available, std::int32_t* const code) {
    const auto* const p = reinterpret_cast<const unsigned char*>(text);
    *code = kBadUtf8Character;
    if (available == 0) return 0;
    const unsigned lead = p[0];
    if (lead < 0x80) {
        *code = static_cast<std::int32_t>(lead);
        return 1;
    }
    int length = 0;
    std::uint32_t value = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 1;
    }
    if (static_cast<std::size_t>(length) > available) return 1;
    for (int i = 1; i < length; ++i) {
        // A terminator is no continuation byte, so a cut string stops here.
        if ((p[i] & 0xC0) != 0x80) return 1;
        value = value << 6 | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
    *code = static_cast<std::int32_t>(value);
    return length;
}

}  // namespace tessera::platform::support
