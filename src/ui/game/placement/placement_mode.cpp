/*
 * Routes input while a structure is being placed and decides when the mode ends. Init stores the
 * order, flags and builder, and has to run before Enter, which starts the preview from them.
 * HandleEvent turns left clicks into Place and right clicks, the cancel key or a cancelling button
 * into Cancel, and hands other keys and commands to the standard mode. The mode keeps its own copy
 * of the builder because the preview forgets its handle at every teardown, and placing again needs
 * it.
 */
#include "ui/game/placement/placement_mode.h"

#include "game/selection.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sound/sound_plays.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/standard_input_mode.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

// The build menu's own cancel button closes the menu.
constexpr OrderId kCloseMenuOrder = 0xD0007;
// Heard when the cancel key ends the placement.
constexpr const char* kClickSound = "InterfaceClick";

}  // namespace

void PlacementMode::Init(const OrderId order, const std::uint32_t targetFlags, const ObjectHandle& builder) {
    order_ = order;
    targetFlags_ = targetFlags;
    builder_ = builder;
    // A handle that no longer resolves to a unit is replaced as well, not just an empty one. With
    // no selection or lead unit the builder ends up as kNoHandle.
    if (AsUnit(ResolveHandle(builder_)) == nullptr) {
        const Selection* const selection = LocalSelection();
        const Unit* const lead = selection != nullptr ? SelectionLeadUnit(*selection) : nullptr;
        builder_ = lead != nullptr ? lead->Handle() : kNoHandle;
    }
    ui_.RequestRefresh(0);
}

bool PlacementMode::Enter() {
    preview_.Start(targetFlags_, order_, builder_);
    return true;
}

void PlacementMode::Leave() {
    // Finishing a preview that has already ended is harmless, so this may run after Place or
    // Cancel has torn it down.
    preview_.Finish(false, false);
    ui_.RequestRefresh(0);
}

int PlacementMode::Cancel() {
    preview_.Finish(false, false);
    ui_.input().commandCard().CloseSubmenu();
    ui_.input().PopInputMode();
    return 1;
}

int PlacementMode::Place() {
    // Shift is read once, so queueing the order and carrying on with another structure follow the
    // same answer even if the key is released in between.
    const bool again = ShiftHeld();
    if (!preview_.Finish(true, again)) return 1;  // a refused spot keeps the outline on the cursor
    // Finish has torn the preview down by now, so a further structure needs a fresh start. If that
    // finds no ground, the mode ends as it does without Shift.
    if (again && preview_.Start(targetFlags_, order_, builder_)) return 1;
    ui_.input().commandCard().CloseSubmenu();
    ui_.input().PopInputMode();
    return 1;
}

int PlacementMode::HandleEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kMouseMoveEvent:
            preview_.UpdateAtCursor();
            return 0;
        case kMinimapPressEvent: {
            // The right button looks elsewhere on the map; the outline stays on the cursor.
            const auto* const click = dynamic_cast<const MinimapClickEvent*>(&event);
            if (click == nullptr || (click->buttons & kRightMouseButton) == 0) return 0;
            // A camera that has a target unit is not moved, but the press still returns 1.
            if (ui_.view().camera().TargetUnit() == kNoHandle)
                ui_.view().camera().JumpTo(click->worldX, click->worldY);
            return 1;
        }
        case kWorldObjectClickEvent:
        case kWorldGhostClickEvent:
        case kWorldGroundPressEvent: {
            const auto* const frame = dynamic_cast<const FrameEvent*>(&event);
            // The button sits in different event classes for clicks and ground presses, hence the
            // two casts. If neither fits, it stays 0 and the event is left alone.
            std::uint32_t button = 0;
            if (const auto* const click = dynamic_cast<const WorldClickEvent*>(frame)) button = click->button;
            if (const auto* const press = dynamic_cast<const WorldGroundPressEvent*>(frame))
                button = press->button;
            if (button == kRightMouseButton) return Cancel();
            if (button == kLeftMouseButton) return Place();
            return 0;
        }
        case kKeyDownEvent: {
            const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
            if (key == nullptr) return 0;
            // The cancel key is taken before the standard mode sees it; other keys keep their
            // usual meaning during placement.
            if (key->key == kCancelKey) {
                Cancel();
                PlaySoundByName(kClickSound);
                return 1;
            }
            return ui_.input().standardMode()->OnKeyDown(*key);
        }
        case kCommandButtonEvent: {
            const auto* const button = dynamic_cast<const CommandButtonEvent*>(&event);
            if (button == nullptr || button->button == kRightMouseButton) return 0;
            if (button->order == interface_orders::kCancel || button->order == kCloseMenuOrder)
                return Cancel();
            return ui_.input().standardMode()->ActivateCommand(button->order, button->targetFlags,
                                                               button->argument, false)
                       ? 1
                       : 0;
        }
        default:
            return 0;
    }
}

}  // namespace tessera
