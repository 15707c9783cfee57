#pragma once
// Draws that the layers below the game make for the simulation (the facing, scale and variation
// of placed objects, random type picks, blight) come from the running game's synchronized
// streams, which the game lends through its entry of the game context: every participant makes
// them in the same order from the same seed. Without a running game (the editor, tools) they come
// from the view's casual generator, as nothing there is shared with a peer.

#include <cstdint>

#include "base/game_context.h"

namespace tessera {

class RandomStream;

// The stream numbers of these draws; the simulation's own decisions use the others.
inline constexpr std::uint32_t kPlacedObjectStream = 5;
inline constexpr std::uint32_t kTypePickStream = 6;
inline constexpr std::uint32_t kBlightStream = 15;

// What the running game lends as its context entry of the random streams.
class SyncRandomSource : public ContextEntry {
  public:
    virtual RandomStream& SyncStream(std::uint32_t n) = 0;
};

// The running game's stream n, or null without one.
RandomStream* GetSyncRandomStream(std::uint32_t n);
// start when end - start < 1 (nothing drawn), else start to end - 1.
std::int32_t SyncRandomIntInRange(std::uint32_t stream, std::int32_t start, std::int32_t end);
// lo to hi.
float SyncRandomFloatInRange(std::uint32_t stream, float lo, float hi);

}  // namespace tessera
