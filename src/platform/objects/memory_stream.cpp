/*
 * Appends bytes at the end and reads them from a separate position, over either a borrowed buffer
 * or one of its own. The capacity tells the two apart: kNoStorage means borrowed, and the first
 * write then moves the stream to a private copy. Writes reserve room before they store, so the
 * data pointer can change with a write. Sized reads go through Take, which marks the stream failed
 * when too few bytes remain, after which reads yield zeros or false.
 */
#include "platform/objects/memory_stream.h"

#include <cstring>

#include "platform/support/memory.h"

namespace tessera::platform::objects {

namespace {
constexpr const char* kTag = "MemoryStream";
constexpr std::uint32_t kFirstCapacity = 64;
}  // namespace

MemoryStream::MemoryStream(const void* data, std::uint32_t size) {
    Borrow(data, size);
}

MemoryStream::~MemoryStream() {
    ReleaseBuffer();
}

// The caller keeps ownership, and the bytes must stay valid until the stream is written to, given
// other data or destroyed.
void MemoryStream::Borrow(const void* data, std::uint32_t size) {
    ReleaseBuffer();
    // Borrowed bytes are only read; the first write copies them (GrowStorage).
    data_ = static_cast<std::uint8_t*>(const_cast<void*>(data));
    // Null data counts as empty, whatever size says.
    length_ = data ? size : 0;
    capacity_ = kNoStorage;
    ResetReadState();
}

// --- storage ---

void MemoryStream::AttachStorage(std::uint8_t*& /*data*/, std::uint32_t& /*length*/,
                                 std::uint32_t& /*capacity*/) {}

void MemoryStream::ReleaseStorage(std::uint8_t*& data, std::uint32_t& /*length*/, std::uint32_t& capacity) {
    support::MemFree(data, kTag, support::kMemLinePlainFree);
    data = nullptr;
    capacity = 0;
}

// Makes room for extra bytes by doubling, starting from the current capacity or from 64. With 60
// bytes held in a capacity of 64 and 100 more wanted, 160 are needed, and the size goes from 64 to
// 128 to 256.
bool MemoryStream::GrowStorage(std::uint32_t currentLength, std::uint32_t extra, std::uint8_t*& data,
                               std::uint32_t& /*length*/, std::uint32_t& capacity, const char* tag,
                               int line) {
    // Added in 64 bits, so that two large counts cannot wrap to a small sum.
    const std::uint64_t needed = std::uint64_t{currentLength} + extra;
    // A capacity equal to kNoStorage would make owned storage look borrowed.
    if (needed >= kNoStorage) return false;
    const bool owned = capacity != kNoStorage;
    if (owned && capacity >= needed) return true;
    std::uint64_t size = owned && capacity != 0 ? capacity : kFirstCapacity;
    while (size < needed) size *= 2;
    // Doubling can overshoot the limit although the needed size is below it; then exactly that
    // size is used.
    if (size >= kNoStorage) size = needed;
    const char* const useTag = tag ? tag : kTag;
    if (owned) {
        void* const grown = support::MemRealloc(data, size, useTag, line);
        // On failure data and capacity keep their old values, and the write is refused as a whole.
        if (!grown) return false;
        data = static_cast<std::uint8_t*>(grown);
    } else {
        // Leave the borrowed bytes where they are and continue on a copy of our own.
        auto* const copy = static_cast<std::uint8_t*>(support::MemAlloc(size, useTag, line));
        if (!copy) return false;
        if (data && currentLength) std::memcpy(copy, data, currentLength);
        data = copy;
    }
    capacity = static_cast<std::uint32_t>(size);
    return true;
}

// Without takeOwnership the caller gets a view into the stream, which a later growing write can
// invalidate. With it, the caller gets memory of its own and the stream is left empty but usable.
void MemoryStream::TakeData(std::uint8_t** data, std::uint32_t* length, bool takeOwnership) {
    std::uint8_t* out = data_;
    const std::uint32_t outLength = length_;
    if (takeOwnership) {
        if (capacity_ == kNoStorage && outLength != 0) {
            // Borrowed bytes are not ours to give away: hand out a copy.
            out = static_cast<std::uint8_t*>(support::MemAlloc(outLength, kTag, support::kMemLineTypeTag));
            if (out) std::memcpy(out, data_, outLength);
        } else if (capacity_ == kNoStorage) {
            out = nullptr;
        }
        // Only the pointer is dropped, without freeing: the block now belongs to the caller or was
        // borrowed all along.
        data_ = nullptr;
        length_ = 0;
        // Zero, not kNoStorage: the stream now counts as owning an empty buffer, and the next
        // write allocates.
        capacity_ = 0;
        ResetReadState();
    }
    if (data) *data = out;
    // A failed copy reports length 0 together with its null pointer.
    if (length) *length = out ? outLength : 0;
}

void MemoryStream::ReleaseBuffer() {
    // Borrowed bytes belong to someone else and must not be freed.
    if (capacity_ == kNoStorage) return;
    ReleaseStorage(data_, length_, capacity_);
}

void MemoryStream::Attach() {
    if (capacity_ == kNoStorage) return;
    AttachStorage(data_, length_, capacity_);
}

bool MemoryStream::Reserve(std::uint32_t count) {
    // Borrowed bytes take the slow path even if count is 0, because they must be copied before
    // they can be written.
    if (capacity_ != kNoStorage && std::uint64_t{length_} + count <= capacity_) return true;
    return GrowStorage(length_, count, data_, length_, capacity_, nullptr, 0);
}

// --- writing ---

bool MemoryStream::WriteBytes(const void* bytes, std::uint32_t count) {
    if (count == 0) return true;
    if (!bytes) return false;
    // The source may lie in our own storage, which growing can move.
    const std::uint8_t* source = static_cast<const std::uint8_t*>(bytes);
    // Remembered as an offset, which stays valid when the block moves: a source 8 bytes into the
    // old block is 8 bytes into the new one.
    const bool inside = data_ && source >= data_ && source < data_ + length_;
    const std::size_t offset = inside ? static_cast<std::size_t>(source - data_) : 0;
    if (!Reserve(count)) return false;
    if (inside) source = data_ + offset;
    std::memmove(data_ + length_, source, count);
    length_ += count;
    return true;
}

bool MemoryStream::WriteZeroBytes(std::uint32_t count) {
    if (count == 0) return true;
    if (!Reserve(count)) return false;
    std::memset(data_ + length_, 0, count);
    length_ += count;
    return true;
}

bool MemoryStream::WriteUInt8(std::uint8_t value) {
    return WriteBytes(&value, 1);
}

bool MemoryStream::WriteUInt16(std::uint16_t value) {
    // Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    return WriteBytes(bytes, 2);
}

bool MemoryStream::WriteUInt32Growing(std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreWord(bytes, value);
    return WriteBytes(bytes, 4);
}

bool MemoryStream::WriteFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return WriteUInt32(bits);
}

bool MemoryStream::WriteText(const char* text) {
    // Null text is written like an empty one, as a lone terminator.
    if (!text) return WriteUInt8(0);
    const std::size_t length = std::strlen(text);
    // Keeps the length plus terminator within 32 bits.
    if (length >= kNoStorage) return false;
    return WriteBytes(text, static_cast<std::uint32_t>(length + 1));
}

bool MemoryStream::PatchUInt32(std::uint32_t offset, std::uint32_t value) {
    // Patching only overwrites bytes already written and never grows or copies, so borrowed data
    // is refused. With 8 bytes written, offset 4 is the last one accepted.
    if (capacity_ == kNoStorage || std::uint64_t{offset} + 4 > length_) return false;
    StoreWord(data_ + offset, value);
    return true;
}

bool MemoryStream::PatchUInt16(std::uint32_t offset, std::uint16_t value) {
    if (capacity_ == kNoStorage || std::uint64_t{offset} + 2 > length_) return false;
    data_[offset] = static_cast<std::uint8_t>(value);
    data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}

// --- reading ---

const std::uint8_t* MemoryStream::Take(std::uint32_t count) {
    if (Failed()) return nullptr;
    // Compared with what is left instead of adding count to the position, as that sum could wrap.
    if (count > length_ - position_) {
        MarkFailed();
        return nullptr;
    }
    const std::uint8_t* const at = data_ + position_;
    position_ += count;
    return at;
}

std::uint8_t MemoryStream::ReadUInt8() {
    const std::uint8_t* const at = Take(1);
    return at ? at[0] : 0;
}

std::uint16_t MemoryStream::ReadUInt16() {
    const std::uint8_t* const at = Take(2);
    return at ? static_cast<std::uint16_t>(at[0] | (at[1] << 8)) : 0;
}

std::uint32_t MemoryStream::ReadUInt32Short() {
    // Called for its effect on the position or the failed mark; the result is 0 either way.
    Take(4);
    return 0;
}

float MemoryStream::ReadFloat() {
    const std::uint32_t bits = ReadUInt32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Skips zero words up to the first nonzero one, and returns how many. With 150 bytes left, all
// zero, and a maximum of 40, 37 whole words fit: two blocks of 16, then 5 single ones. The last 2
// bytes stay unread.
std::uint32_t MemoryStream::SkipZeroWords(const std::uint32_t maxWords) {
    if (Failed()) return 0;
    const std::uint32_t available = (length_ - position_) / 4;
    const std::uint32_t limit = maxWords < available ? maxWords : available;
    const std::uint8_t* const start = data_ + position_;
    // Sixteen words at a time while they are all zero, then word by word.
    static constexpr std::uint8_t kZeros[64] = {};
    std::uint32_t words = 0;
    while (words + 16 <= limit && std::memcmp(start + 4 * words, kZeros, sizeof kZeros) == 0) words += 16;
    while (words < limit && std::memcmp(start + 4 * words, kZeros, 4) == 0) ++words;
    position_ += 4 * words;
    return words;
}

bool MemoryStream::ReadBytes(void* out, std::uint32_t count) {
    const std::uint8_t* const at = Take(count);
    if (!at) {
        // A short read takes nothing and clears the whole output, so the caller never sees stale
        // bytes.
        if (out && count) std::memset(out, 0, count);
        return false;
    }
    // A null out simply skips the bytes.
    if (out && count) std::memcpy(out, at, count);
    return true;
}

// Copies what fits and still moves past the whole text: "hello" read into 4 bytes gives "hel", and
// the position advances by 6.
bool MemoryStream::ReadText(char* buffer, std::uint32_t bufferSize) {
    if (!buffer) bufferSize = 0;
    if (bufferSize > 0) buffer[0] = '\0';
    if (Failed()) return false;
    const std::uint8_t* const start = data_ + position_;
    const std::uint32_t left = length_ - position_;
    const void* const end = left ? std::memchr(start, 0, left) : nullptr;
    const std::uint32_t textLength =
        end ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(end) - start) : left;
    if (bufferSize > 0) {
        // One byte is kept for the terminator.
        const std::uint32_t stored = textLength < bufferSize - 1 ? textLength : bufferSize - 1;
        if (stored) std::memcpy(buffer, start, stored);
        buffer[stored] = '\0';
    }
    if (!end) {
        // Text without a terminator fails and leaves the position alone, though the buffer already
        // holds the bytes that were there.
        MarkFailed();
        return false;
    }
    position_ += textLength + 1;
    return true;
}

}  // namespace tessera::platform::objects
