/*
 * Turns values into bytes and back, lowest byte first, for the field lists that messages hand to a
 * writer or a reader. The writer appends to one growing vector and cuts what exceeds a bound.
 * Every read here claims its bytes through Take, which moves the position past them, so the values
 * are then picked up backwards from the new position. A failure sticks: Take refuses from then on,
 * and callers need to ask Failed() only once, after the last field.
 */
#include "protocol/wire_codec.h"

namespace tessera::protocol {

void WireWriter::U16(const std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void WireWriter::U32(const std::uint32_t value) {
    // 0x12345678 goes out as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::U64(const std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::Text(const std::string& text, const std::uint32_t maxBytes) {
    const std::size_t length = text.size() < maxBytes ? text.size() : maxBytes;
    U16(static_cast<std::uint16_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

void WireWriter::Bytes(const std::vector<std::uint8_t>& bytes, const std::uint32_t maxBytes) {
    const std::size_t length = bytes.size() < maxBytes ? bytes.size() : maxBytes;
    U32(static_cast<std::uint32_t>(length));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

void WireWriter::Overwrite32(const std::size_t offset, const std::uint32_t value) {
    // Only bytes already written can be replaced; the vector does not grow here.
    if (offset + 4 > bytes_.size()) return;
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool WireReader::Take(const std::size_t n) {
    // The position never passes the end, so the subtraction cannot wrap, however large n is.
    if (failed_ || bytes_.size() - position_ < n) {
        failed_ = true;
        return false;
    }
    position_ += n;
    return true;
}

void WireReader::U8(std::uint8_t& value) {
    value = Take(1) ? bytes_[position_ - 1] : 0;
}

void WireReader::U16(std::uint16_t& value) {
    value = 0;
    if (!Take(2)) return;
    // The bytes 34 12 give 0x34 | 0x1200 = 0x1234.
    value = static_cast<std::uint16_t>(bytes_[position_ - 2] | (bytes_[position_ - 1] << 8));
}

void WireReader::U32(std::uint32_t& value) {
    value = 0;
    if (!Take(4)) return;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[position_ - 4 + i]) << (8 * i);
}

void WireReader::U64(std::uint64_t& value) {
    value = 0;
    if (!Take(8)) return;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(bytes_[position_ - 8 + i]) << (8 * i);
}

void WireReader::Text(std::string& text, const std::uint32_t maxBytes) {
    text.clear();
    std::uint16_t length = 0;
    U16(length);
    if (failed_) return;
    if (length > maxBytes || !Take(length)) {
        failed_ = true;
        return;
    }
    text.assign(reinterpret_cast<const char*>(bytes_.data() + position_ - length), length);
    // The bytes are already claimed here, but a refused text still leaves the caller an empty
    // string.
    if (!IsPrintableText(text)) {
        text.clear();
        failed_ = true;
    }
}

void WireReader::Bytes(std::vector<std::uint8_t>& bytes, const std::uint32_t maxBytes) {
    bytes.clear();
    std::uint32_t length = 0;
    U32(length);
    if (failed_) return;
    // Both checks come before the copy, so a huge length in a short message allocates nothing.
    if (length > maxBytes || !Take(length)) {
        failed_ = true;
        return;
    }
    bytes.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(position_ - length),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
}

bool IsPrintableText(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be refused as
        // control characters; unsigned, they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace tessera::protocol
