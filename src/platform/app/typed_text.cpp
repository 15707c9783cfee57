#include "platform/app/typed_text.h"

namespace tessera::platform::app {

std::vector<std::uint32_t> TypedCharacters(const std::string_view text) {
    std::vector<std::uint32_t> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t lowest = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        }
        std::size_t taken = 1;
        bool whole = length != 0 && at + length <= text.size();
        for (; whole && taken < length; ++taken) {
            const auto next = static_cast<unsigned char>(text[at + taken]);
            if ((next & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            // The bytes read so far are dropped; the byte that broke the sequence starts anew.
            at += taken;
            continue;
        }
        at += length;
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
        out.push_back(code);
    }
    return out;
}

}  // namespace tessera::platform::app
