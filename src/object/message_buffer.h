#pragma once
// The output buffer of one command or direct message. It lives on the sender's stack for one
// send; its 1460 bytes of inline storage hold a typical message, so sending one never touches the
// heap. A message that outgrows them moves to one heap block of exactly the size it needs (growth
// is exact, not doubling); that block belongs to the buffer. The inline storage is never freed.

#include <cstdint>

#include "base/port.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

class MessageBuffer : public platform::objects::MemoryStream {
  public:
    static constexpr std::uint32_t kInlineCapacity = 1460;
    static constexpr const char* kMemoryTag = "MessageBuffer";

    // Starts empty on the inline storage.
    MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;
    // Gives back a heap block; the inline storage stays where it is.
    ~MessageBuffer() override;

    bool UsesInlineStorage() const { return Data() == inline_; }

    // With takeOwnership the caller receives a heap block it must free (MemFree): bytes still in
    // the inline storage are copied into a block of exactly their length. An empty buffer gives
    // null and length 0, never the inline storage. The buffer is left empty on its inline storage.
    // Without takeOwnership the pointer is a view that stays valid until the next write.
    void TakeData(std::uint8_t** data, std::uint32_t* length, bool takeOwnership) override;

  protected:
    void AttachStorage(std::uint8_t*& data, std::uint32_t& length, std::uint32_t& capacity) override;
    void ReleaseStorage(std::uint8_t*& data, std::uint32_t& length, std::uint32_t& capacity) override;
    bool GrowStorage(std::uint32_t currentLength, std::uint32_t extra, std::uint8_t*& data,
                     std::uint32_t& length, std::uint32_t& capacity, const char* tag, int line) override;

    // Puts the buffer back on its inline storage, empty: a held block is given back, borrowed bytes
    // are only let go.
    void ResetToInline();

  private:
    bool IsHeapBlock(const std::uint8_t* data) const { return data != nullptr && data != inline_; }

    alignas(16) std::uint8_t inline_[kInlineCapacity];
};

// How a direct message's buffer is prepared (the network session writes its provider's message
// start): a port (base/port.h) the session installs while it exists. The default prepares nothing.
class DirectMessagePreparation {
  public:
    virtual ~DirectMessagePreparation() = default;
    virtual void Prepare(MessageBuffer& /*buffer*/) {}
};
using DirectMessagePreparationPort = Port<DirectMessagePreparation>;

// The buffer of a direct message: prepared when it is made and again on each reset.
class DirectMessageBuffer : public MessageBuffer {
  public:
    DirectMessageBuffer();
    // Drops the bytes (a held block is given back), rewinds, and prepares the buffer again.
    void Reset();
};

}  // namespace tessera
