/*
 * Chooses a colour for each minimap slot, either by its relation to the local player or by its
 * player colour. The relation colours are read from the game constants first and then passed in,
 * so choosing does no lookups of its own.
 */
#include "ui/game/minimap/minimap_colours.h"

#include "base/game_constants.h"
#include "ui/game/minimap/minimap_names.h"

namespace tessera {
namespace {

std::uint32_t ColourOr(const char* const key, const std::uint32_t fallback) {
    // A colour that is all zero is a missing key: the minimap never draws invisible squares.
    const std::uint32_t colour = GetGameConstColor(minimap_names::kSection, key);
    return colour != 0 ? colour : fallback;
}

}  // namespace

MinimapRelationColours LoadMinimapRelationColours() {
    // Fallbacks are taken field by field, so one missing key leaves the other configured colours
    // in force.
    const MinimapRelationColours defaults;
    MinimapRelationColours colours;
    colours.own = ColourOr(minimap_names::kOwnColourKey, defaults.own);
    colours.ally = ColourOr(minimap_names::kAllyColourKey, defaults.ally);
    colours.enemy = ColourOr(minimap_names::kEnemyColourKey, defaults.enemy);
    colours.neutral = ColourOr(minimap_names::kNeutralColourKey, defaults.neutral);
    return colours;
}

MinimapSlotColours MinimapColoursFor(const int localSlot, const bool playerColours,
                                     const std::function<bool(int)>& alliedWithLocal,
                                     const std::function<std::uint32_t(int)>& playerColour,
                                     const MinimapRelationColours& relation) {
    MinimapSlotColours colours{};
    for (int slot = 0; slot < kMinimapSlots; ++slot) {
        std::uint32_t& colour = colours[static_cast<std::size_t>(slot)];
        // The order of the tests matters: the local slot keeps its own colour even with player
        // colours on, and playerColour is also asked for neutral slots. alliedWithLocal is only
        // asked about slots below kMinimapNeutralSlot.
        if (slot == localSlot) {
            colour = relation.own;
        } else if (playerColours) {
            colour = playerColour(slot);
        } else if (slot >= kMinimapNeutralSlot) {
            colour = relation.neutral;
        } else {
            colour = alliedWithLocal(slot) ? relation.ally : relation.enemy;
        }
    }
    return colours;
}

}  // namespace tessera
