/*
 * Chooses what a minimap press, drag or key does from the input mode that is current when it
 * arrives. ApplyMinimapClick tests the standard mode first and the targeting mode second; in
 * neither it returns 0, which leaves the event unused. HandleMinimapKey reports a key as used only
 * when it entered a mode or toggled the picture.
 */
#include "ui/game/minimap/minimap_presses.h"

#include "base/game_constants.h"
#include "ui/frames/frame_input.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/input/signal_mode.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

// The menu key of the signal mode.
constexpr std::size_t kSignalMenuKey = 4;

int MoveCamera(GameUI& ui, const MinimapClickEvent& event) {
    ui.view().camera().JumpTo(event.worldX, event.worldY);
    return 1;
}

}  // namespace

int ApplyMinimapClick(GameUI& ui, const MinimapClickEvent& event) {
    // Only the press and drag codes pass; the buttons count for presses alone, since a drag moves
    // the camera whichever button is held.
    const bool press = event.code == kMinimapPressEvent;
    if (!press && event.code != kMinimapDragEvent) return 0;
    const bool left = (event.buttons & kLeftMouseButton) != 0;
    const bool right = (event.buttons & kRightMouseButton) != 0;
    if (ui.IsStandardModeCurrent()) {
        if (press && left && IsModifierHeld(kKeyModifier2) && !ui.IsReplayWatched()) {
            if (ui.panels().minimap() != nullptr && ui.panels().minimap()->TakeSignalTurn(ui.Now())) {
                SendMapSignal(ui, event.worldX, event.worldY);
            }
            // Used even when TakeSignalTurn refuses, so a refused signal does not fall through and
            // move the camera.
            return 1;
        }
        // Left is tested before right, so a press with both buttons moves the camera and gives no
        // order.
        if (!press || left) return MoveCamera(ui, event);
        if (right && ui.input().standardMode() != nullptr)
            return ui.input().standardMode()->GroundOrder(event.worldX, event.worldY);
        return 0;
    }
    if (ui.IsTargetingModeCurrent()) {
        if (press && left)
            return ui.input().targetingMode().OnGroundClick(kLeftMouseButton, event.worldX, event.worldY);
        if (!press || right) return MoveCamera(ui, event);
    }
    return 0;
}

bool HandleMinimapKey(GameUI& ui, const std::uint32_t key) {
    if (!ui.inputEnabled() || !IsModifierHeld(kKeyModifier2)) return false;
    const auto code = static_cast<std::int32_t>(key);
    if (code == ui.menuKeys()[kSignalMenuKey]) {
        // While the signal mode is current the key counts as unused, so the mode is not entered
        // over itself.
        if (ui.IsReplayWatched() || ui.input().IsCurrentInputMode(&ui.input().signalMode())) return false;
        ui.input().SetInputMode(&ui.input().signalMode(), true);
        return true;
    }
    Minimap* const minimap = ui.panels().minimap();
    if (minimap == nullptr) return false;
    if (code == GetGameConstInt(game_ui_names::kInterfaceSection, game_ui_names::kMinimapTerrainKey, 0)) {
        minimap->ToggleTerrain();
        return true;
    }
    if (code == GetGameConstInt(game_ui_names::kInterfaceSection, game_ui_names::kMinimapColoursKey, 0)) {
        minimap->TogglePlayerColours();
        return true;
    }
    return false;
}

}  // namespace tessera
