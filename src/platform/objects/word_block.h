#pragma once
// Saved tables of fixed records (a grid's cell words, the markers) move through a stream as one
// block of little-endian words: one bounds check and one copy for thousands of values, with the
// same bytes as a word written or read at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera::platform::objects {

inline void StoreLittleWord(std::uint8_t* const at, const std::uint32_t value) {
    for (int b = 0; b < 4; ++b) at[b] = static_cast<std::uint8_t>(value >> (8 * b));
}

inline std::uint32_t LoadLittleWord(const std::uint8_t* const at) {
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
           (std::uint32_t{at[3]} << 24);
}

inline void StoreLittleFloat(std::uint8_t* const at, const float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    StoreLittleWord(at, bits);
}

inline float LoadLittleFloat(const std::uint8_t* const at) {
    const std::uint32_t bits = LoadLittleWord(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Fills words from the stream; false (the stream failed, the words zero) when it holds fewer.
inline bool ReadWordBlock(MemoryStream& stream, const std::span<std::uint32_t> words) {
    if (words.empty()) return !stream.Failed();
    if (words.size() > stream.Remaining() / 4) {
        stream.MarkFailed();
        std::fill(words.begin(), words.end(), 0u);
        return false;
    }
    const std::uint8_t* const at = stream.Data() + stream.Position();
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = LoadLittleWord(at + 4 * i);
    return stream.ReadBytes(nullptr, static_cast<std::uint32_t>(4 * words.size()));
}

inline bool WriteWordBlock(MemoryStream& stream, const std::span<const std::uint32_t> words) {
    std::vector<std::uint8_t> bytes(4 * words.size());
    for (std::size_t i = 0; i < words.size(); ++i) StoreLittleWord(bytes.data() + 4 * i, words[i]);
    return stream.WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace tessera::platform::objects
