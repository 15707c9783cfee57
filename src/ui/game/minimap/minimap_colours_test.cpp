/*
 * Checks the slot colours with an alliance and player colours made up on the spot, so no running
 * game is needed. The four relation colours are 1 to 4 and the player colours start at 100, so
 * each expected number shows which rule chose it.
 */
#include "ui/game/minimap/minimap_colours.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(MinimapColours, TheLocalSlotIsOwnAndTheToggleChoosesPlayerOrRelationColours) {
    const MinimapRelationColours relation{1, 2, 3, 4};
    const auto allied = [](const int slot) { return slot == 5; };
    const auto playerColour = [](const int slot) { return 100u + static_cast<std::uint32_t>(slot); };
    struct Case {
        bool playerColours;
        int slot;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {false, 2, 1},  {true, 2, 1},  // the local player's own colour either way
        {false, 5, 2},  {false, 6, 3},  {false, 12, 4},  {false, 15, 4},
        {true, 5, 105}, {true, 6, 106}, {true, 12, 112},
    };
    for (const Case& c : cases) {
        const MinimapSlotColours colours =
            MinimapColoursFor(2, c.playerColours, allied, playerColour, relation);
        EXPECT_EQ(colours[static_cast<std::size_t>(c.slot)], c.colour)
            << "slot " << c.slot << (c.playerColours ? " with" : " without") << " player colours";
    }
    // A neutral slot is never asked about alliances.
    const auto alliedWithAll = [](int) { return true; };
    // Slot 13 must give the neutral 4 although the callback answers true for every slot; treating
    // it as an ally would give 2.
    EXPECT_EQ(MinimapColoursFor(0, false, alliedWithAll, playerColour, relation)[13], 4u);
}

}  // namespace
}  // namespace tessera
