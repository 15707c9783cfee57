/*
 * Converts between UTF-8 bytes and code points. Decoding a whole text repeats the single-character
 * decoder, which moves on by the full sequence when it is valid and by one byte when it is not, so
 * reading picks up again at the very next byte. The encoder refuses the same surrogates and
 * too-large codes that the decoder rejects.
 */
#include "platform/support/utf8.h"

namespace tessera::platform::support {

int DecodeUtf8Character(const char* const text, const std::size_t available, std::int32_t* const code) {
    // Plain char may be signed, which would turn bytes from 0x80 up into negative numbers and
    // upset the comparisons below.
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
    // The lead byte's high bits give the length, its low bits start the value, and minimum is the
    // smallest code that needs this length.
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
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = value << 6 | (p[i] & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so this second spelling of a
    // slash is rejected.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
    *code = static_cast<std::int32_t>(value);
    return length;
}

}  // namespace tessera::platform::support

namespace tessera::platform::support {

std::u32string DecodeUtf8Text(const std::string_view text, const char32_t replacement) {
    std::u32string out;
    // Each pass uses at least one byte and adds one code point, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::int32_t code = kBadUtf8Character;
        const int length = DecodeUtf8Character(text.data() + at, text.size() - at, &code);
        out.push_back(code == kBadUtf8Character ? replacement : static_cast<char32_t>(code));
        at += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, const std::uint32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 splits into 3 and 0x29, giving the bytes C3 A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace tessera::platform::support
