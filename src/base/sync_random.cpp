/*
 * Draws from the running game's numbered stream if the game context offers one, and from the C
 * generator otherwise.
 */
#include "base/sync_random.h"

#include "base/c_random.h"
#include "base/random_stream.h"

namespace tessera {

RandomStream* GetSyncRandomStream(const std::uint32_t n) {
    // The cast gives null both without an entry and for an entry of another type, so both cases
    // end in the fallback.
    auto* const source = dynamic_cast<SyncRandomSource*>(GetContextEntry(kContextGameRandom));
    return source != nullptr ? &source->SyncStream(n) : nullptr;
}

std::int32_t SyncRandomIntInRange(const std::uint32_t stream, const std::int32_t start,
                                  const std::int32_t end) {
    RandomStream* const synced = GetSyncRandomStream(stream);
    if (synced == nullptr) return CRandomIntInRange(start, end);
    // Returning before the draw leaves the stream where it was.
    if (end - start < 1) return start;
    // For 3 to 7 the index is 0 to 3 and the result 3 to 6.
    return start + static_cast<std::int32_t>(synced->UniformIndex(static_cast<std::uint32_t>(end - start)));
}

float SyncRandomFloatInRange(const std::uint32_t stream, const float lo, const float hi) {
    RandomStream* const synced = GetSyncRandomStream(stream);
    if (synced == nullptr) return CRandomFloatInRange(lo, hi);
    return lo + synced->UniformFloat() * (hi - lo);
}

}  // namespace tessera
