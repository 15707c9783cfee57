#include "ui/game/minimap/minimap_presses.h"

#include "ui/game/game_ui.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

int MoveCamera(GameUI& ui, const MinimapClickEvent& event) {
    ui.camera().JumpTo(event.worldX, event.worldY);
    return 1;
}

}  // namespace

int ApplyMinimapClick(GameUI& ui, const MinimapClickEvent& event) {
    const bool press = event.code == kMinimapPressEvent;
    if (!press && event.code != kMinimapDragEvent) return 0;
    const bool left = (event.buttons & kLeftMouseButton) != 0;
    const bool right = (event.buttons & kRightMouseButton) != 0;
    if (ui.IsStandardModeCurrent()) {
        if (!press || left) return MoveCamera(ui, event);
        if (right && ui.standardMode() != nullptr) return ui.standardMode()->GroundOrder(event.worldX, event.worldY);
        return 0;
    }
    if (ui.IsTargetingModeCurrent()) {
        if (press && left) return ui.targetingMode().OnGroundClick(kLeftMouseButton, event.worldX, event.worldY);
        if (!press || right) return MoveCamera(ui, event);
    }
    return 0;
}

}  // namespace tessera
