#pragma once
// The online service's field codec, shared by the server and the game's client: values are written
// and read one by one, little-endian. A reader never reads past its span: a value that runs out, a
// text or byte field longer than its bound, or a list count beyond its bound puts the reader into
// its failed state, after which every read yields zero values. A message's fields are listed once
// (its Fields function) and the same list writes and reads it, so the two cannot drift apart.
//
// Texts are {u16 length, bytes}; they may not hold a zero byte or a control character, so a name
// read here is always printable and cannot cut a log line short. Byte fields are {u32 length,
// bytes}. Lists are {u16 count, elements}.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera::protocol {

class WireWriter {
  public:
    void U8(const std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I32(const std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // A value longer than its bound is written cut to it, so a writer never produces a message that
    // the reader refuses.
    void Text(const std::string& text, std::uint32_t maxBytes);
    void Bytes(const std::vector<std::uint8_t>& bytes, std::uint32_t maxBytes);
    template <std::size_t N>
    void Fixed(const std::array<std::uint8_t, N>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    template <class Element>
    void List(const std::vector<Element>& elements, const std::uint32_t maxCount) {
        const std::size_t count = elements.size() < maxCount ? elements.size() : maxCount;
        U16(static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i) Element::Fields(*this, elements[i]);
    }
    void Overwrite32(std::size_t offset, std::uint32_t value);

    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

class WireReader {
  public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void U8(std::uint8_t& value);
    void U16(std::uint16_t& value);
    void U32(std::uint32_t& value);
    void U64(std::uint64_t& value);
    void I32(std::int32_t& value) {
        std::uint32_t bits = 0;
        U32(bits);
        value = static_cast<std::int32_t>(bits);
    }
    void Text(std::string& text, std::uint32_t maxBytes);
    void Bytes(std::vector<std::uint8_t>& bytes, std::uint32_t maxBytes);
    template <std::size_t N>
    void Fixed(std::array<std::uint8_t, N>& bytes) {
        if (!Take(N)) {
            bytes.fill(0);
            return;
        }
        for (std::size_t i = 0; i < N; ++i) bytes[i] = bytes_[position_ - N + i];
    }
    template <class Element>
    void List(std::vector<Element>& elements, const std::uint32_t maxCount) {
        elements.clear();
        std::uint16_t count = 0;
        U16(count);
        // Every element takes at least one byte, so a count beyond the bytes left is a lie.
        if (count > maxCount || count > Remaining()) {
            Fail();
            return;
        }
        elements.resize(count);
        for (auto& element : elements) {
            Element::Fields(*this, element);
            if (failed_) return;
        }
    }

    bool Failed() const { return failed_; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    std::size_t Remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
    void Fail() { failed_ = true; }

  private:
    // Claims n more bytes; false (and failed) when they are not there.
    bool Take(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// True when the text holds no zero byte and no control character (below 0x20, or 0x7F).
bool IsPrintableText(const std::string& text);

}  // namespace tessera::protocol
