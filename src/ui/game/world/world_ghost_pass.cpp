// The ghosts' part of the world view's per-frame collection: what a player keeps of a structure
// he saw once stands under the fog where it stood, still and in the ground's light, until he
// sees the place again (the simulation step then removes the ghost).

#include <vector>

#include "game/game.h"
#include "model/scene_model_instance.h"
#include "object/type_registry.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/world/agent_visibility.h"
#include "ui/game/world/world_frame.h"

namespace tessera {

bool GhostDrawnForLocal(const WidgetGhost& ghost, const Game& game) {
    if (ghost.model == nullptr) return false;
    // Only what stays where it was seen is remembered: destructables and structures. The ghosts
    // the simulation leaves of units that walk show nothing of a place.
    if (!ghost.IsDestructableGhost() && ghost.kindValue != WidgetGhost::kStructureKind) return false;
    const VisionGrid& vision = game.Vision();
    // Without fog there is nothing to remember; an observer or a revealing replay sees every
    // structure itself, so its ghosts stand for nobody on this machine.
    if (!vision.FogSwitchA() && !vision.FogSwitchB()) return false;
    if (game.LocalPlayerIndex() >= 12 || game.ReplayRevealsAll()) return false;
    return GhostShownToLocal(ghost, LocalVisionBits(game));
}

void WorldFrame::CollectGhostList(const Game& game) {
    ghostList_.clear();
    for (WidgetGhost* const ghost : CollectAgentsOfType<WidgetGhost>(kWidgetGhostCode, false)) {
        if (GhostDrawnForLocal(*ghost, game)) ghostList_.push_back(ghost->Handle());
    }
}

void WorldFrame::DrawGhosts(const Game& game) {
    for (WidgetGhost* const ghost : CollectAgentsOfType<WidgetGhost>(kWidgetGhostCode, false)) {
        const Vector3 at = ghost->Point();
        // The camera's rectangle, as the other agents are found in it.
        if (!InsideVisibleRect(at) || !GhostDrawnForLocal(*ghost, game)) continue;
        const bool highlighted =
            layerState_.cursorDecal != -1 && layerState_.cursorOverView &&
            InsideCursorRadius(at.x - cursorPoint_.x, at.y - cursorPoint_.y,
                               static_cast<float>(GetGhostCollisionSize(*ghost)), cursorRadiusSquared_);
        drawnAgents_.push_back(ghost->Handle());
        // Ghosts stand still: they are collected without advancing their models.
        drawLists_[highlighted ? 1 : 0].Collect(*ghost->model, 0.0f, nullptr,
                                                static_cast<std::int32_t>(drawnAgents_.size()));
    }
}

}  // namespace tessera
