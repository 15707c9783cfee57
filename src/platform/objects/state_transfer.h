#pragma once
// Saved forms written and read by one function per record, templated on the direction:
// TransferX(Writer&, const X&) saves and TransferX(Reader&, X&) loads, so the two orders cannot
// drift apart. Values are little-endian through MemoryStream.
//
// A reader never trusts what it reads: counts are checked against their limit and against the
// bytes left before anything is sized from them, and Require() fails the stream on any value the
// state could not have saved. Callers test Failed() at the end and keep their previous state when
// it is set. Layers add the values of their own (object handles: src/game/state_io.h).

#include <cstdint>
#include <string>

#include "platform/objects/memory_stream.h"

namespace tessera::platform::objects {

class BasicStateWriter {
  public:
    static constexpr bool kLoading = false;

    explicit BasicStateWriter(MemoryStream& stream) : stream_(stream) {}

    void U8(const std::uint8_t& value) { stream_.WriteUInt8(value); }
    void U16(const std::uint16_t& value) { stream_.WriteUInt16(value); }
    void U32(const std::uint32_t& value) { stream_.WriteUInt32(value); }
    void I32(const std::int32_t& value) { stream_.WriteInt32(value); }
    void Bool(const bool& value) { stream_.WriteUInt8(value ? 1 : 0); }
    // The count of a list whose items follow; limit and item size matter only to the reader.
    void Count(const std::uint32_t& count, std::uint32_t /*limit*/, std::uint32_t /*itemBytes*/) {
        stream_.WriteUInt32(count);
    }
    // A text: its length, then its bytes without a terminating zero.
    void Text(const std::string& text, std::uint32_t /*limit*/) {
        stream_.WriteUInt32(static_cast<std::uint32_t>(text.size()));
        stream_.WriteBytes(text.data(), static_cast<std::uint32_t>(text.size()));
    }
    void Require(bool /*condition*/) {}
    bool Failed() const { return false; }
    // For a record that writes its own saved form into the same stream.
    MemoryStream& Stream() { return stream_; }

  protected:
    MemoryStream& stream_;
};

class BasicStateReader {
  public:
    static constexpr bool kLoading = true;

    explicit BasicStateReader(MemoryStream& stream) : stream_(stream) {}

    void U8(std::uint8_t& value) { value = stream_.ReadUInt8(); }
    void U16(std::uint16_t& value) { value = stream_.ReadUInt16(); }
    void U32(std::uint32_t& value) { value = stream_.ReadUInt32(); }
    void I32(std::int32_t& value) { value = stream_.ReadInt32(); }
    // Only 0 and 1 are saved.
    void Bool(bool& value) {
        const std::uint8_t byte = stream_.ReadUInt8();
        Require(byte <= 1);
        value = byte != 0;
    }
    // Fails (count 0) when the count is above limit or its items cannot fit in the bytes left.
    void Count(std::uint32_t& count, const std::uint32_t limit, const std::uint32_t itemBytes) {
        count = stream_.ReadUInt32();
        if (count > limit || static_cast<std::uint64_t>(count) * itemBytes > stream_.Remaining()) {
            stream_.MarkFailed();
        }
        if (stream_.Failed()) count = 0;
    }
    // Fails (empty text) when the length is above limit or past the bytes left; a saved text
    // holds no zero byte.
    void Text(std::string& text, const std::uint32_t limit) {
        std::uint32_t length = 0;
        Count(length, limit, 1);
        text.assign(length, '\0');
        if (length != 0 && !stream_.ReadBytes(text.data(), length)) stream_.MarkFailed();
        Require(text.find('\0') == std::string::npos);
        if (stream_.Failed()) text.clear();
    }
    void Require(const bool condition) {
        if (!condition) stream_.MarkFailed();
    }
    bool Failed() const { return stream_.Failed(); }
    // For a record that reads its own saved form from the same stream.
    MemoryStream& Stream() { return stream_; }

  protected:
    MemoryStream& stream_;
};

}  // namespace tessera::platform::objects
