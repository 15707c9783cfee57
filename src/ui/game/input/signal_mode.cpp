/*
 * Handles the short-lived mode in which the next click places a ping on the minimap. Entering
 * pushes a locked signal cursor and leaving takes it off again, so the two must stay paired. In
 * between, a click from the world or the minimap is reduced to a ground point, pinged if it came
 * from the left button, and then ends the mode; the cancel key ends it without a ping.
 */
#include "ui/game/input/signal_mode.h"

#include "game/game.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame_input.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

constexpr const char* kClickSound = "InterfaceClick";
// A signal's ping is of the special kind: it plays the ping sound.
constexpr int kSignalPingKind = 1;

// Fills x and y for whichever button was pressed, so the result must be checked before they are
// used. The minimap event holds a mask of buttons and is tested by bit, while the world events
// hold a single button and are compared for equality. An event of another class gives false and
// leaves x and y untouched.
bool LeftButton(const platform::objects::Event& event, float& x, float& y) {
    if (const auto* const click = dynamic_cast<const MinimapClickEvent*>(&event)) {
        x = click->worldX;
        y = click->worldY;
        return (click->buttons & kLeftMouseButton) != 0;
    }
    if (const auto* const click = dynamic_cast<const WorldClickEvent*>(&event)) {
        x = click->ground.x;
        y = click->ground.y;
        return click->button == kLeftMouseButton;
    }
    if (const auto* const press = dynamic_cast<const WorldGroundPressEvent*>(&event)) {
        x = press->ground.x;
        y = press->ground.y;
        return press->button == kLeftMouseButton;
    }
    return false;
}

}  // namespace

void SendMapSignal(GameUI& ui, const float x, const float y) {
    PlaySoundByName(kClickSound);
    const Game* const game = GetGame();
    Minimap* const minimap = ui.panels().minimap();
    // The click sound has already played by now, even when there is nothing to ping.
    if (game == nullptr || minimap == nullptr) return;
    // Only the local minimap hears of it: the game state sends no signal to the allies yet.
    const std::uint32_t colour = GetPlayerColor(static_cast<int>(game->LocalPlayerIndex()));
    minimap->Ping(x, y, 0.0f, &colour, kSignalPingKind);
}

int SignalMode::HandleEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kMinimapPressEvent:
        case kWorldObjectClickEvent:
        case kWorldGhostClickEvent:
        case kWorldGroundPressEvent: {
            float x = 0.0f;
            float y = 0.0f;
            if (LeftButton(event, x, y)) SendMapSignal(ui_, x, y);
            // Any click ends the mode; the mode goes before the signal's effects are seen.
            if (ui_.input().IsCurrentInputMode(this)) ui_.input().PopInputMode();
            return 1;
        }
        case kKeyDownEvent: {
            const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
            if (key == nullptr || key->key != kCancelKey) return 0;
            if (ui_.input().IsCurrentInputMode(this)) ui_.input().PopInputMode();
            PlaySoundByName(kClickSound);
            return 1;
        }
        default:
            return 0;
    }
}

bool SignalMode::Enter() {
    if (WorldFrame* const view = ui_.view().worldView()) {
        CursorStates& cursor = view->cursorStates();
        cursor.Push(true, true, 0);
        cursor.Set(kSignalCursorState, nullptr);
        cursor.SetLocked(true);
    }
    return true;
}

void SignalMode::Leave() {
    if (WorldFrame* const view = ui_.view().worldView()) {
        CursorStates& cursor = view->cursorStates();
        // Undoes Enter in reverse order: unlock first, then pop the pushed state.
        cursor.SetLocked(false);
        cursor.Pop();
    }
}

}  // namespace tessera
