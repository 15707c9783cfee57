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
}  // namespace

void AnimQueue::Read(platform::objects::MemoryStream& stream) {
    count = stream.ReadUInt8();
    head = stream.ReadUInt8();
    tail = stream.ReadUInt8();
    const std::uint32_t size = stream.ReadUInt32();
    if (!stream.Failed() && !CountFits(size, ring.size())) stream.MarkFailed();
    // An entry beyond the existing ring is made empty when its turn comes, and a candidate list
    // grows as its values are read: what a damaged count asks for is never made before the
    // stream holds it.
    for (std::uint32_t i = 0; i < size && !stream.Failed(); ++i) {
        if (i == ring.size()) ring.emplace_back();
        AnimRequest& request = ring[i];
        request.flags = stream.ReadUInt32();
        request.firstToken = stream.ReadInt32();
        const std::uint32_t candidates = stream.ReadUInt32();
        if (stream.Failed()) break;
        if (!CountFits(candidates, request.candidates.size())) {
            stream.MarkFailed();
            break;
        }
        request.candidates.clear();
        for (std::uint32_t c = 0; c < candidates; ++c) {
            const std::int32_t candidate = stream.ReadInt32();
            if (stream.Failed()) break;
            request.candidates.push_back(candidate);
        }
    }
    if (!stream.Failed()) ring.resize(size);
    // The used entries must lie in the ring, from head to tail, or the front would be read
    // outside it; a queue that did not read whole is left empty.
    const bool emptyAtZero = count == 0 && head == 0 && tail == 0;
    const bool inRing = count != 0 && count <= size && head < size && tail < size &&
                        (tail + size - head) % size + 1u == count;
    if (!stream.Failed() && !emptyAtZero && !inRing) stream.MarkFailed();
    if (stream.Failed()) Clear();
}

}  // namespace tessera
