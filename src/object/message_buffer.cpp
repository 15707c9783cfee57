/*
 * Keeps a message's bytes in storage inside the object until they outgrow it, then in one heap
 * block. The base stream works through the attach, grow and release hooks, and the data pointer
 * tells which storage is in use: null, inline or heap. A capacity of kNoStorage marks borrowed
 * bytes, which may be read or copied but are not freed here. Direct message buffers add a
 * preparation step that runs on the empty buffer when it is made and at a reset.
 */
#include "object/message_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/support/memory.h"

namespace tessera {

namespace support = platform::support;

namespace {
// Source lines the buffer's own allocations are tagged with.
constexpr int kLineAllocFromInline = 245;
constexpr int kLineRelease = 262;
constexpr int kLineRealloc = 279;
constexpr int kLineTakeData = 1196;

}  // namespace

MessageBuffer::MessageBuffer() {
    Attach();
}

MessageBuffer::~MessageBuffer() {
    // Released here, while the buffer's own release still runs; the stream's then finds nothing.
    ReleaseBuffer();
}

void MessageBuffer::AttachStorage(std::uint8_t*& data, std::uint32_t& /*length*/, std::uint32_t& capacity) {
    data = inline_;
    capacity = kInlineCapacity;
}

void MessageBuffer::ReleaseStorage(std::uint8_t*& data, std::uint32_t& /*length*/, std::uint32_t& capacity) {
    if (IsHeapBlock(data)) support::MemFree(data, kMemoryTag, kLineRelease);
    data = nullptr;
    capacity = 0;
}

bool MessageBuffer::GrowStorage(std::uint32_t currentLength, std::uint32_t extra, std::uint8_t*& data,
                                std::uint32_t& length, std::uint32_t& capacity, const char* tag, int line) {
    // The sum is taken in 64 bits so that it cannot wrap; a size that reaches kNoStorage would be
    // mistaken for the borrowed mark and is refused.
    const std::uint64_t needed = std::uint64_t{currentLength} + extra;
    if (needed >= kNoStorage) return false;
    // needed is below kNoStorage here, so without this test borrowed bytes would pass as large
    // enough and be written in place.
    const bool borrowed = capacity == kNoStorage;
    if (!borrowed && capacity >= needed) return true;
    const char* const useTag = tag ? tag : kMemoryTag;
    const std::size_t newSize = static_cast<std::size_t>(needed);
    if (!borrowed && IsHeapBlock(data)) {
        void* const grown = support::MemRealloc(data, newSize, useTag, tag ? line : kLineRealloc);
        if (!grown) return false;
        data = static_cast<std::uint8_t*>(grown);
    } else {
        // Inline storage, borrowed bytes or none: one block of exactly the new size.
        std::uint8_t* block = nullptr;
        if (newSize != 0) {
            block = static_cast<std::uint8_t*>(
                support::MemAlloc(newSize, useTag, tag ? line : kLineAllocFromInline));
            if (!block) return false;
        }
        // Borrowed bytes have no real capacity to bound the copy, so the current length counts
        // instead.
        const std::uint32_t kept = borrowed ? currentLength : std::min(length, capacity);
        if (block && data && kept) std::memcpy(block, data, std::min<std::size_t>(kept, newSize));
        data = block;
    }
    capacity = static_cast<std::uint32_t>(newSize);
    return true;
}

void MessageBuffer::TakeData(std::uint8_t** data, std::uint32_t* length, bool takeOwnership) {
    if (!takeOwnership) {
        MemoryStream::TakeData(data, length, false);
        return;
    }
    const std::uint32_t size = Length();
    std::uint8_t* out = nullptr;
    if (size != 0 && IsHeapBlock(Data()) && Capacity() != kNoStorage) {
        // The block is ours to give: hand it over and forget it.
        out = const_cast<std::uint8_t*>(Data());
        // The storage is cleared first so that ResetToInline below does not free the block just
        // handed over.
        SetStorage(nullptr, 0, 0);
    } else if (size != 0) {
        out = static_cast<std::uint8_t*>(support::MemAlloc(size, kMemoryTag, kLineTakeData));
        if (out) std::memcpy(out, Data(), size);
    }
    ResetToInline();
    if (data) *data = out;
    // A failed copy gives null and length 0 together.
    if (length) *length = out ? size : 0;
}

void MessageBuffer::ResetToInline() {
    if (Capacity() == kNoStorage) {
        SetStorage(nullptr, 0, 0);  // borrowed bytes are not ours to free
    } else {
        ReleaseBuffer();
    }
    SetStorage(nullptr, 0, 0);
    Attach();
    ResetReadState();
}

DirectMessageBuffer::DirectMessageBuffer() {
    DirectMessagePreparationPort::Get().Prepare(*this);
}

void DirectMessageBuffer::Reset() {
    ResetToInline();
    // ResetToInline comes first so that the preparation writes at the start of an empty buffer.
    DirectMessagePreparationPort::Get().Prepare(*this);
}

}  // namespace tessera
