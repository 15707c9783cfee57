#pragma once
// The saved forms of contexts, threads and texts are written and read by one transfer function per
// record, templated on the direction, as the game state's are (src/game/state_io.h, a layer above
// this one): TransferX(ScriptStateWriter&, const X&) saves, TransferX(ScriptStateReader&, X&)
// loads, so the two orders cannot drift apart.
//
// A reader never trusts what it reads: counts are checked against their limit and the bytes left
// before anything is sized from them, and Require() fails the stream on a value that could not
// have been saved. Callers check what was read and keep their state when the stream failed.

#include <cstdint>
#include <string>

#include "platform/objects/memory_stream.h"

namespace tessera {

class ScriptStateWriter {
  public:
    static constexpr bool kLoading = false;

    explicit ScriptStateWriter(platform::objects::MemoryStream& stream) : stream_(stream) {}

    void U8(const std::uint8_t& value) { stream_.WriteUInt8(value); }
    void U32(const std::uint32_t& value) { stream_.WriteUInt32(value); }
    // The count of a list whose items follow; limit and item size matter only to the reader.
    void Count(const std::uint32_t& count, std::uint32_t /*limit*/, std::uint32_t /*itemBytes*/) {
        stream_.WriteUInt32(count);
    }
    // A text: its length, then its bytes.
    void Text(const std::string& text, std::uint32_t /*limit*/) {
        stream_.WriteUInt32(static_cast<std::uint32_t>(text.size()));
        stream_.WriteBytes(text.data(), static_cast<std::uint32_t>(text.size()));
    }
    void Require(bool /*condition*/) {}
    bool Failed() const { return false; }

  private:
    platform::objects::MemoryStream& stream_;
};

class ScriptStateReader {
  public:
    static constexpr bool kLoading = true;

    explicit ScriptStateReader(platform::objects::MemoryStream& stream) : stream_(stream) {}

    void U8(std::uint8_t& value) { value = stream_.ReadUInt8(); }
    void U32(std::uint32_t& value) { value = stream_.ReadUInt32(); }
    // Fails (count 0) when the count is above limit or its items cannot fit in the bytes left.
    void Count(std::uint32_t& count, const std::uint32_t limit, const std::uint32_t itemBytes) {
        count = stream_.ReadUInt32();
        if (count > limit || static_cast<std::uint64_t>(count) * itemBytes > stream_.Remaining()) {
            stream_.MarkFailed();
        }
        if (stream_.Failed()) count = 0;
    }
    void Text(std::string& text, const std::uint32_t limit) {
        std::uint32_t length = 0;
        Count(length, limit, 1);
        text.assign(length, '\0');
        if (length != 0 && !stream_.ReadBytes(text.data(), length)) stream_.MarkFailed();
        if (stream_.Failed()) text.clear();
    }
    void Require(const bool condition) {
        if (!condition) stream_.MarkFailed();
    }
    bool Failed() const { return stream_.Failed(); }

  private:
    platform::objects::MemoryStream& stream_;
};

}  // namespace tessera
