/*
 * Decides what the local player sees of an object from vision masks and flags, and supplies the
 * roster slices and cursor distance test beside it.
 */
#include "ui/game/world/agent_visibility.h"

#include <cmath>

#include "game/game.h"

namespace tessera {

std::uint16_t LocalVisionBits(const Game& game) {
    const std::uint16_t local = game.LocalPlayerIndex();
    // Twelve bits, one for each player index from 0 to 11.
    if (local >= 12 || game.ReplayRevealsAll()) return 0xFFF;
    return static_cast<std::uint16_t>(1u << local);
}

RosterSlice OffscreenRosterSlice(const std::size_t rosterSize, const std::uint32_t frame) {
    if (rosterSize < 8) return {0, rosterSize};
    const std::size_t eighth = rosterSize / 8;
    const std::size_t k = frame % 8;
    const std::size_t start = eighth * k;
    // The last slice takes the remainder: 10 units give slices of 1, and the eighth starts at 7
    // with 3.
    return {start, k == 7 ? rosterSize - start : eighth};
}

AgentSight DecideAgentSight(const AgentSightInput& in) {
    if (in.concealed) return {};
    bool shown = in.shownModel;
    if (!in.exemptFromVision && in.fogEnabled) shown = shown && (in.localMask & in.seeingMask) != 0;
    AgentSight out;
    out.visible = shown && in.allied;
    // Memory does not depend on the allied flag; without fog, having a model is enough.
    out.memory = in.hasModel && (!in.fogEnabled || (in.remembered && (in.knownMask & in.localMask) != 0 &&
                                                    in.seenByLocal));
    out.draw = out.visible || out.memory;
    return out;
}

bool InsideCursorRadius(const float dx, const float dy, const float collisionRadius, const float radiusSquared) {
    const float d = std::sqrt(dx * dx + dy * dy) - collisionRadius;
    return d * d <= radiusSquared;
}

}  // namespace tessera
