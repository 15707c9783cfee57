#pragma once
// What the game hands the terrain so that it can shade the ground the local player cannot see:
// per terrain cell the players that see it now and the players that have explored it, and the
// players whose view counts. The record stays the game's; the terrain only reads it.

#include <cstdint>

namespace tessera {

struct VisibilitySource {
    // Unexplored ground is masked (black), and explored ground out of view is fogged.
    std::int32_t maskEnabled = 0;
    std::int32_t fogEnabled = 0;
    // One word per source cell, a bit per player; cell (column, row) is column + (row << rowShift).
    const std::uint16_t* explored = nullptr;
    const std::uint16_t* visible = nullptr;
    std::uint16_t playerMask = 0;
    std::int32_t width = 0;
    std::int32_t rowShift = 0;
    std::int32_t height = 0;
    // Everything counts as in view (a player that sees the whole map); the terrain's shading
    // still follows the switches above, only the ground marks read it.
    std::int32_t showAll = 0;
};

}  // namespace tessera
