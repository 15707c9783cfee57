/*
 * Manages one heap block split into a prefix and the usable bytes that end it. While a block is
 * owned, data_ is block_ plus the prefix size, and the prefix size is derived as total_ - usable_,
 * so the four fields must change together. Assign and the constructors go through Allocate, which
 * starts with Free; Resize reallocates in place of that and keeps the contents. Detach and Attach
 * pass ownership out and in without copying, so a detached block is no longer freed here.
 */
#include "base/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/container_allocator.h"

namespace tessera {

namespace {

constexpr const char* kTag = "ByteBuffer";
constexpr int kLine = 364;

int CompareBytes(const uint8_t* a, const uint8_t* b, const uint32_t size) {
    // Empty buffers have null pointers, which must not reach memcmp even for zero bytes.
    if (size == 0) return 0;
    const int order = std::memcmp(a, b, size);
    // memcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

// A failed allocation is not reported here; it shows as a buffer without a block.
ByteBuffer::ByteBuffer(const uint32_t usableSize, const uint32_t prefixSize) {
    Allocate(usableSize, prefixSize);
}

ByteBuffer::ByteBuffer(const ByteBuffer& other) {
    Assign(other);
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
    if (this != &other) Assign(other);
    return *this;
}

ByteBuffer::~ByteBuffer() {
    Free();
}

bool ByteBuffer::Allocate(const uint32_t usableSize, const uint32_t prefixSize) {
    Free();
    // Added in 64 bits so that a sum past 32 bits is seen: UINT32_MAX + 1 would wrap to 0 and pass
    // for an empty buffer.
    const uint64_t total = static_cast<uint64_t>(usableSize) + prefixSize;
    // Zero bytes count as success, with no block owned.
    if (total == 0) return true;
    if (total > UINT32_MAX) {
        TaggedAllocator::ReportFailure(kTag, SIZE_MAX);
        return false;
    }
    auto* const block =
        static_cast<uint8_t*>(TaggedAllocator::Alloc(total, kTag, kLine, platform::support::kMemZeroFill));
    if (block == nullptr) {
        TaggedAllocator::ReportFailure(kTag, total);
        return false;
    }
    // The fields are set only once the block exists; until then they hold the empty state that
    // Free left.
    block_ = block;
    total_ = static_cast<uint32_t>(total);
    usable_ = usableSize;
    data_ = block + prefixSize;
    return true;
}

// Clearing the fields makes a second call harmless, which matters because Allocate, Attach and the
// destructor all call it.
void ByteBuffer::Free() {
    if (block_ != nullptr) TaggedAllocator::Free(block_, kTag, kLine);
    block_ = nullptr;
    total_ = 0;
    data_ = nullptr;
    usable_ = 0;
}

bool ByteBuffer::Assign(const ByteBuffer& other) {
    // Allocate would free the very block that is to be copied.
    if (this == &other) return true;
    if (!Allocate(other.usable_, other.PrefixSize())) return false;
    // Both totals are equal by now, so the prefix and usable bytes are copied whole. No block
    // means both buffers are empty.
    if (block_ != nullptr) std::memcpy(block_, other.block_, std::min(total_, other.total_));
    return true;
}

bool ByteBuffer::Resize(const uint32_t usableSize, const bool keep) {
    if (usableSize != usable_) {
        // Read before total_ and usable_ change, since it is computed from them.
        const uint32_t prefix = PrefixSize();
        const uint64_t total = static_cast<uint64_t>(prefix) + usableSize;
        if (total > UINT32_MAX) {
            TaggedAllocator::ReportFailure(kTag, SIZE_MAX);
            return false;
        }
        auto* const block = static_cast<uint8_t*>(
            TaggedAllocator::Realloc(block_, total, kTag, kLine, platform::support::kMemZeroFill));
        if (block == nullptr) {
            TaggedAllocator::ReportFailure(kTag, total);
            return false;
        }
        // The block may have moved, so data_ is rebuilt from the new address. On the failure paths
        // above no field has been touched.
        block_ = block;
        total_ = static_cast<uint32_t>(total);
        data_ = block + prefix;
        usable_ = usableSize;
    }
    // Starts at data_, so the prefix survives even when the usable bytes are cleared.
    if (!keep && usable_ != 0) std::memset(data_, 0, usable_);
    return true;
}

uint32_t ByteBuffer::CopyData(const ByteBuffer& other) {
    const uint32_t n = std::min(usable_, other.usable_);
    // memmove also allows both sides to be the same memory, as when a buffer is copied onto
    // itself. Bytes of this buffer past n stay as they were.
    if (n != 0) std::memmove(data_, other.data_, n);
    return n;
}

uint32_t ByteBuffer::CopyBlock(const ByteBuffer& other) {
    const uint32_t n = std::min(total_, other.total_);
    if (n != 0) std::memmove(block_, other.block_, n);
    return n;
}

int ByteBuffer::CompareData(const ByteBuffer& other) const {
    return CompareBytes(data_, other.data_, std::min(usable_, other.usable_));
}

int ByteBuffer::CompareBlock(const ByteBuffer& other) const {
    return CompareBytes(block_, other.block_, std::min(total_, other.total_));
}

void ByteBuffer::Swap(ByteBuffer& other) {
    std::swap(block_, other.block_);
    std::swap(total_, other.total_);
    std::swap(data_, other.data_);
    std::swap(usable_, other.usable_);
}

// The block is handed over, not freed: the caller owns it from here on.
void ByteBuffer::Detach(uint8_t** block, uint32_t* totalSize) {
    *block = std::exchange(block_, nullptr);
    *totalSize = std::exchange(total_, 0);
    data_ = nullptr;
    usable_ = 0;
}

void ByteBuffer::DetachAll(uint8_t** data, uint32_t* usableSize, uint8_t** block, uint32_t* totalSize) {
    *data = data_;
    *usableSize = usable_;
    // Must come last, because it clears data_ and usable_, which are read above.
    Detach(block, totalSize);
}

void ByteBuffer::Attach(uint8_t* block, const uint32_t size) {
    // Attaching the block already owned must not free it. The call then just turns the prefix into
    // usable bytes: 2 + 6 becomes 0 + 8.
    if (block != block_) Free();
    if (block == nullptr) return;
    block_ = block;
    data_ = block;
    total_ = size;
    usable_ = size;
}

bool ByteBuffer::AttachAll(uint8_t* data, const uint32_t usableSize, uint8_t* block,
                           const uint32_t totalSize) {
    if (block == nullptr) {
        if (data != nullptr || usableSize != 0 || totalSize != 0) return false;
        Free();
        return true;
    }
    // The size test comes first so that the subtraction cannot wrap. With a total of 8 and 6
    // usable bytes, data must be block + 2. Nothing is freed before this check, so a refusal
    // leaves the buffer as it was.
    if (usableSize > totalSize || data != block + (totalSize - usableSize)) return false;
    if (block != block_) Free();
    block_ = block;
    total_ = totalSize;
    data_ = data;
    usable_ = usableSize;
    return true;
}

void FillBytes(void* destination, const uint8_t value, const std::size_t count) {
    // A count of zero never reaches memset, so the destination may then be null.
    if (count != 0) std::memset(destination, value, count);
}

}  // namespace tessera
