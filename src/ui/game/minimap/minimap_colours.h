#pragma once
// The colour of every player slot's squares and blips on the minimap: the local player's own
// colour, then allies and enemies in the two relation colours, neutral slots (12 and above) in the
// neutral colour; with the player colours toggle on every other slot takes its player's colour.

#include <array>
#include <cstdint>
#include <functional>

namespace tessera {

inline constexpr int kMinimapSlots = 16;
// Slots from this one on are neutral.
inline constexpr int kMinimapNeutralSlot = 12;

struct MinimapRelationColours {
    std::uint32_t own = 0xFF00FF00u;
    std::uint32_t ally = 0xFFFFFF00u;
    std::uint32_t enemy = 0xFFFF0000u;
    std::uint32_t neutral = 0xFFC0C0C0u;
};

// The relation colours of the interface's minimap constants; a missing key keeps its default.
MinimapRelationColours LoadMinimapRelationColours();

using MinimapSlotColours = std::array<std::uint32_t, kMinimapSlots>;

MinimapSlotColours MinimapColoursFor(int localSlot, bool playerColours,
                                     const std::function<bool(int)>& alliedWithLocal,
                                     const std::function<std::uint32_t(int)>& playerColour,
                                     const MinimapRelationColours& relation);

}  // namespace tessera
