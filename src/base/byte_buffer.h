#pragma once
// An owned block of bytes with an optional prefix area in front of the usable bytes. Working
// arrays of the timer queues, spatial queries and other subsystems live in one.

#include <cstddef>
#include <cstdint>

namespace tessera {

class ByteBuffer {
  public:
    ByteBuffer() = default;
    ByteBuffer(uint32_t usableSize, uint32_t prefixSize);
    // The whole block, prefix included, is copied.
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    virtual ~ByteBuffer();

    // Gives up the old block and takes a new one of prefix + usable bytes, cleared by the memory
    // layer. False when memory runs out; the buffer is then empty.
    bool Allocate(uint32_t usableSize, uint32_t prefixSize);
    void Free();
    bool Assign(const ByteBuffer& other);

    // Sets the usable size, keeping the prefix and the first min(old, new) usable bytes; unless
    // `keep` is set all usable bytes are then cleared, also when the size did not change. False,
    // with the buffer unchanged, when memory runs out.
    bool Resize(uint32_t usableSize, bool keep);

    // Copy min(sizes) bytes from `other`; the number copied.
    uint32_t CopyData(const ByteBuffer& other);
    uint32_t CopyBlock(const ByteBuffer& other);
    // -1, 0 or 1 over the first min(sizes) bytes, as unsigned bytes: equal beginnings compare
    // equal even when the sizes differ.
    int CompareData(const ByteBuffer& other) const;
    int CompareBlock(const ByteBuffer& other) const;

    void Swap(ByteBuffer& other);
    // Hand the block (a block of the memory layer, freed with MemFree) to the caller; the buffer
    // is left empty.
    void Detach(uint8_t** block, uint32_t* totalSize);
    void DetachAll(uint8_t** data, uint32_t* usableSize, uint8_t** block, uint32_t* totalSize);
    // Take over a block of the memory layer: all usable, or with its usable area at its end
    // (data + usable == block + total). AttachAll is false, changing nothing, for an
    // inconsistent set.
    void Attach(uint8_t* block, uint32_t size);
    bool AttachAll(uint8_t* data, uint32_t usableSize, uint8_t* block, uint32_t totalSize);

    // Null when the buffer owns no block.
    uint8_t* Block() { return block_; }
    const uint8_t* Block() const { return block_; }
    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    uint32_t TotalSize() const { return total_; }
    uint32_t UsableSize() const { return usable_; }
    uint32_t PrefixSize() const { return total_ - usable_; }
    bool OwnsBlock() const { return block_ != nullptr; }

  private:
    uint8_t* block_ = nullptr;
    uint32_t total_ = 0;
    uint8_t* data_ = nullptr;
    uint32_t usable_ = 0;
};

void FillBytes(void* destination, uint8_t value, std::size_t count);

}  // namespace tessera
