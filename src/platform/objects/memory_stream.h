#pragma once
// The byte stream of every binary file, saved game and network message: values are written and
// read one by one, little-endian, in the order written.
//
// Writes append at the end (Length()); reads start at Position(). A read that needs more bytes than
// are left, or MarkFailed(), puts the stream into its overrun state: the read position becomes one
// past the length, and every later read fails and yields zero values. Readers test Failed() after
// reading. No read ever touches memory past the data.
//
// Storage: by default the stream owns one heap block (tagged memory) that grows as needed. A
// capacity of kNoStorage means the stream holds no storage of its own; that is how a stream reads
// a borrowed buffer (a loaded file, received bytes) without copying it. A write on such a stream
// first copies the borrowed bytes into storage of its own. Derived buffers (the message buffer
// with inline storage) replace the storage operations.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::objects {

class MemoryStream {
  public:
    static constexpr std::uint32_t kNoStorage = 0xFFFFFFFFu;
    static constexpr std::int32_t kNoMark = -1;

    MemoryStream() = default;
    // Reads (and only reads, until the first write) size bytes at data, which must outlive the
    // stream or its first write.
    MemoryStream(const void* data, std::uint32_t size);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    virtual ~MemoryStream();

    // --- state ---
    const std::uint8_t* Data() const { return data_; }
    std::uint32_t Length() const { return length_; }
    std::uint32_t Capacity() const { return capacity_; }
    std::uint32_t Position() const { return position_; }
    std::uint32_t Remaining() const { return position_ < length_ ? length_ - position_ : 0; }
    bool Failed() const { return position_ > length_; }
    bool Overrun() const { return Failed(); }
    bool AtEnd() const { return position_ >= length_; }
    // Puts the stream into its overrun state (a loader refusing a count does this).
    void MarkFailed() { position_ = length_ + 1; }
    std::int32_t Mark() const { return mark_; }
    void SetMark(std::int32_t mark) { mark_ = mark; }

    // --- writing (false only when memory runs out) ---
    bool WriteUInt8(std::uint8_t value);
    bool WriteUInt16(std::uint16_t value);
    bool WriteInt16(std::int16_t value) { return WriteUInt16(static_cast<std::uint16_t>(value)); }
    // Saves write mostly words: with room left, they are stored here without a call.
    bool WriteUInt32(const std::uint32_t value) {
        if (capacity_ == kNoStorage || capacity_ - length_ < 4) return WriteUInt32Growing(value);
        StoreWord(data_ + length_, value);
        length_ += 4;
        return true;
    }
    bool WriteInt32(std::int32_t value) { return WriteUInt32(static_cast<std::uint32_t>(value)); }
    // The float's bits, so every build reads back the same value.
    bool WriteFloat(float value);
    bool WriteBytes(const void* bytes, std::uint32_t count);
    // Appends count zero bytes at once (runs of empty blocks in a record).
    bool WriteZeroBytes(std::uint32_t count);
    // The text and its terminating zero (a null text writes an empty one).
    bool WriteText(const char* text);
    // Appends the bytes written to other.
    bool Append(const MemoryStream& other) { return WriteBytes(other.data_, other.length_); }
    // Overwrites a value written earlier at offset (a count known only after its items). False,
    // and nothing written, when the value does not lie inside the written bytes.
    bool PatchUInt32(std::uint32_t offset, std::uint32_t value);
    bool PatchUInt16(std::uint32_t offset, std::uint16_t value);

    // --- reading (zero values once the stream has failed) ---
    std::uint8_t ReadUInt8();
    std::uint16_t ReadUInt16();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::uint32_t ReadUInt32() {
        if (position_ > length_ || length_ - position_ < 4) return ReadUInt32Short();
        const std::uint8_t* const at = data_ + position_;
        position_ += 4;
        return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
               (std::uint32_t{at[3]} << 24);
    }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    float ReadFloat();
    // Reads on over zero words, at most maxWords of them, as that many ReadUInt32 calls would, and
    // says how many it passed: it stops at the first other word, where fewer than four bytes are
    // left, and at once on a failed stream.
    std::uint32_t SkipZeroWords(std::uint32_t maxWords);
    // Copies count bytes (a null out only skips them); on failure out is zero-filled.
    bool ReadBytes(void* out, std::uint32_t count);
    // Reads a zero-terminated text and consumes it whole, storing at most bufferSize bytes of it
    // (terminator included, so at most bufferSize - 1 characters) and always terminating when
    // bufferSize > 0. A text that runs to the end without a terminator fails the stream (the buffer
    // then holds the cut text read so far). Returns false when the stream has failed.
    bool ReadText(char* buffer, std::uint32_t bufferSize);

    // --- storage ---
    // Hands out the written bytes. With takeOwnership the caller owns the block (free it with
    // MemFree) and the stream is left empty; without it the stream keeps the block and the pointer
    // stays valid until the next write or the stream's end. Either output may be null.
    virtual void TakeData(std::uint8_t** data, std::uint32_t* length, bool takeOwnership);
    // Releases the storage through the release operation (unless the stream holds none of its own).
    void ReleaseBuffer();
    // Lets the storage operation attach storage (unless the stream holds none of its own).
    void Attach();
    // Drops any storage and reads size bytes at data instead, as the borrowing constructor does.
    void Borrow(const void* data, std::uint32_t size);

  protected:
    // Storage operations. The base stream keeps one heap block and grows it by doubling.
    // Attach: sets up the stream's storage (the base has nothing to attach).
    virtual void AttachStorage(std::uint8_t*& data, std::uint32_t& length, std::uint32_t& capacity);
    // Release: frees the storage; afterwards data is null and capacity 0.
    virtual void ReleaseStorage(std::uint8_t*& data, std::uint32_t& length, std::uint32_t& capacity);
    // Grow: makes room for extra more bytes after currentLength, keeping the first currentLength
    // bytes (also out of borrowed storage). Returns false when memory runs out (nothing changed).
    virtual bool GrowStorage(std::uint32_t currentLength, std::uint32_t extra, std::uint8_t*& data,
                             std::uint32_t& length, std::uint32_t& capacity, const char* tag, int line);

    // For derived buffers that manage the fields themselves.
    void SetStorage(std::uint8_t* data, std::uint32_t length, std::uint32_t capacity) {
        data_ = data;
        length_ = length;
        capacity_ = capacity;
    }
    void ResetReadState() {
        position_ = 0;
        mark_ = kNoMark;
    }

  private:
    static void StoreWord(std::uint8_t* const at, const std::uint32_t value) {
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
        at[3] = static_cast<std::uint8_t>(value >> 24);
    }
    bool WriteUInt32Growing(std::uint32_t value);
    // A read of a word with fewer than four bytes left: the overrun state and zero.
    std::uint32_t ReadUInt32Short();
    // Room for count more bytes at the end; false when it cannot be made.
    bool Reserve(std::uint32_t count);
    // The next count bytes, or null (and the overrun state) when fewer are left.
    const std::uint8_t* Take(std::uint32_t count);

    std::uint8_t* data_ = nullptr;
    std::uint32_t length_ = 0;
    std::uint32_t capacity_ = 0;
    std::uint32_t position_ = 0;
    std::int32_t mark_ = kNoMark;
};

// The names the loaders and savers use.
inline bool StreamWriteInt(MemoryStream& stream, std::int32_t value) {
    return stream.WriteInt32(value);
}
inline std::int32_t StreamReadInt(MemoryStream& stream) {
    return stream.ReadInt32();
}
inline bool StreamPatchUInt32(MemoryStream& stream, std::uint32_t offset, std::uint32_t value) {
    return stream.PatchUInt32(offset, value);
}

}  // namespace tessera::platform::objects
