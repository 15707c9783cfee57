#pragma once
// Whether the local player may see a game object this frame, from the two masks the fog grid
// answers for its cell, and which of the world view's draw lists takes it.

#include <cstddef>
#include <cstdint>

namespace tessera {

class Game;

// The local player's bit of the fog masks; an observer or a revealing replay sees for every player.
std::uint16_t LocalVisionBits(const Game& game);

// The eighth of a roster whose units are animated off screen on a frame: n / 8 units from
// (n / 8) x (frame mod 8), the eighth slice running to the end; a roster below 8 is one slice.
struct RosterSlice {
    std::size_t start = 0;
    std::size_t count = 0;
};
RosterSlice OffscreenRosterSlice(std::size_t rosterSize, std::uint32_t frame);

struct AgentSightInput {
    bool fogEnabled = false;
    // The agent flag that skips the vision test (the allied test still holds).
    bool exemptFromVision = false;
    bool shownModel = false;
    bool hasModel = false;
    // The object shows where it was last seen once explored (its shows-when-explored answer).
    bool remembered = false;
    bool allied = true;
    std::uint16_t seeingMask = 0;
    std::uint16_t knownMask = 0;
    std::uint16_t localMask = 0;
    // The local player has seen the object before.
    bool seenByLocal = false;
    // A faded unit that none of the players the local view sees for detects: nothing of it is
    // drawn, neither where it stands nor where it was last seen, whatever the fog.
    bool concealed = false;
};

struct AgentSight {
    bool visible = false;
    bool memory = false;
    bool draw = false;
};

AgentSight DecideAgentSight(const AgentSightInput& in);

// Whether an object whose edge (its collision radius around its centre) lies within the cursor's
// radius is highlighted; a NaN distance never is.
bool InsideCursorRadius(float dx, float dy, float collisionRadius, float radiusSquared);

}  // namespace tessera
