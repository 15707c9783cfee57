#include "model/anim_queue.h"

#include <algorithm>

namespace tessera {

AnimRequest& AnimQueue::Push() {
    if (count == kMaxCount) {
        AnimRequest& newest = ring[tail];
        newest = AnimRequest{};
        return newest;
    }
    if (count == ring.size()) {
        const std::size_t oldSize = ring.size();
        ring.emplace_back();
        // Keep the used entries contiguous modulo the new size.
        if (head > tail) {
            for (std::size_t i = oldSize; i > head; --i) std::swap(ring[i], ring[i - 1]);
            ++head;
        }
    }
    if (count > 0) tail = static_cast<std::uint8_t>((tail + 1u) % ring.size());
    ++count;
    ring[tail] = AnimRequest{};
    return ring[tail];
}

void AnimQueue::PopFront() {
    if (count == 0) return;
    if (--count == 0) {
        head = tail = 0;
    } else {
        head = static_cast<std::uint8_t>((head + 1u) % ring.size());
    }
}

void AnimQueue::PopBack() {
    if (count == 0) return;
    if (--count == 0) {
        head = tail = 0;
    } else {
        tail = static_cast<std::uint8_t>((tail + ring.size() - 1u) % ring.size());
    }
}

void AnimQueue::Write(platform::objects::MemoryStream& stream) const {
    stream.WriteUInt8(count);
    stream.WriteUInt8(head);
    stream.WriteUInt8(tail);
    stream.WriteUInt32(static_cast<std::uint32_t>(ring.size()));
    for (const AnimRequest& request : ring) {
        stream.WriteUInt32(request.flags);
        stream.WriteInt32(request.firstToken);
        stream.WriteUInt32(static_cast<std::uint32_t>(request.candidates.size()));
        for (const std::int32_t candidate : request.candidates) stream.WriteInt32(candidate);
    }
}

namespace {
// A saved count may not exceed what exists already, or the fixed limit when nothing does.
bool CountFits(const std::uint32_t saved, const std::size_t existing) {
    return saved <= (existing != 0 ? existing : AnimQueue::kMaxReadCount);
}

// Whether the rest of the stream can hold that many records of that size: a record cut short
// fails the read anyway, so nothing is made for what cannot be there.
bool StreamHolds(const platform::objects::MemoryStream& stream, const std::uint64_t count,
                 const std::uint64_t bytesEach) {
    const std::uint64_t left = stream.Length() - std::min(stream.Position(), stream.Length());
    return count * bytesEach <= left;
}
}  // namespace

void AnimQueue::Read(platform::objects::MemoryStream& stream) {
    count = stream.ReadUInt8();
    head = stream.ReadUInt8();
    tail = stream.ReadUInt8();
    const std::uint32_t size = stream.ReadUInt32();
    if (stream.Failed()) return;
    if (!CountFits(size, ring.size()) || !StreamHolds(stream, size, 12)) {
        stream.MarkFailed();
        return;
    }
    ring.resize(size);
    for (AnimRequest& request : ring) {
        request.flags = stream.ReadUInt32();
        request.firstToken = stream.ReadInt32();
        const std::uint32_t candidates = stream.ReadUInt32();
        if (stream.Failed()) return;
        if (!CountFits(candidates, request.candidates.size()) || !StreamHolds(stream, candidates, 4)) {
            stream.MarkFailed();
            return;
        }
        request.candidates.resize(candidates);
        for (std::int32_t& candidate : request.candidates) candidate = stream.ReadInt32();
        if (stream.Failed()) return;
    }
    // The used entries must lie in the ring, from head to tail, or the front would be read
    // outside it.
    const bool emptyAtZero = count == 0 && head == 0 && tail == 0;
    const bool inRing = count != 0 && count <= size && head < size && tail < size &&
                        (tail + size - head) % size + 1u == count;
    if (!emptyAtZero && !inRing) {
        Clear();
        stream.MarkFailed();
    }
}

}  // namespace tessera
