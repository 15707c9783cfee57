#pragma once
// The ring of animation requests of one model instance: the front request is the one playing,
// the newest waits last. At most 255 requests are queued; the ring grows by one entry at a time.

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera {

// Request option bits kept in an entry, and its state bit.
inline constexpr std::uint32_t kAnimRequestKeptFlags = 0xFC0;
inline constexpr std::uint32_t kAnimRequestVariedStart = 0x40;
inline constexpr std::uint32_t kAnimRequestResetSpeed = 0x80;
inline constexpr std::uint32_t kAnimRequestTransitionOn = 0x100;
inline constexpr std::uint32_t kAnimRequestTransitionOff = 0x200;
inline constexpr std::uint32_t kAnimRequestRepeat = 0x400;
inline constexpr std::uint32_t kAnimRequestSelectFlag8 = 0x800;
inline constexpr std::uint32_t kAnimRequestFinished = 0x1000000;
// A request by sequence index has this first token.
inline constexpr std::int32_t kAnimRequestByIndex = -2;

struct AnimRequest {
    std::uint32_t flags = 0;
    std::int32_t firstToken = 0;
    // Best first.
    std::vector<std::int32_t> candidates;
};

class AnimQueue {
  public:
    static constexpr std::uint32_t kMaxCount = 255;
    // The largest ring or candidate list a saved queue may create.
    static constexpr std::uint32_t kMaxReadCount = 1048560;

    std::uint8_t count = 0;
    std::uint8_t head = 0;
    std::uint8_t tail = 0;
    std::vector<AnimRequest> ring;

    bool Empty() const { return count == 0; }
    AnimRequest* Front() { return count != 0 ? &ring[head] : nullptr; }
    AnimRequest* Back() { return count != 0 ? &ring[tail] : nullptr; }
    // Makes room for a new newest request (reusing the newest at 255) and returns it, emptied.
    AnimRequest& Push();
    void PopFront();
    void PopBack();
    // Empties the queue and keeps the ring.
    void Clear() { count = head = tail = 0; }

    void Write(platform::objects::MemoryStream& stream) const;
    // Reads a saved queue over this one, entry by entry, until the stream fails; a ring or a
    // candidate count larger than the existing one (or than the fixed limit where none exists)
    // fails it. A queue that did not read whole is left empty.
    void Read(platform::objects::MemoryStream& stream);
};

}  // namespace tessera
