/*
 * Handles input while the camera is dragged over the ground: pointer moves mark the drag as moved,
 * the drag button's release ends it, and left or right presses and clicks end it and go to the
 * mode below. The drag itself is kept by the view; this mode adds a locked cursor state and a
 * pointer hold. Enter and Leave must stay paired, since each push or raise in one is undone in the
 * other.
 */
#include "ui/game/input/camera_drag_mode.h"

#include "platform/objects/ref_object.h"
#include "ui/frames/frame_keys.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

constexpr std::uint32_t kDragButton = 4;

}  // namespace

int CameraDragMode::PassDown(platform::objects::Event& event) {
    ui_.view().EndGroundDrag();
    // Left first, so that the mode below is current when it takes the event and any mode it
    // enters in turn is pushed over it, not over this one.
    const platform::objects::RefPtr<InputMode> below(ui_.input().GetStackedInputMode());
    // Popping while another mode is current would take that one off instead.
    if (!ui_.input().IsCurrentInputMode(this)) return 0;
    ui_.input().PopInputMode();
    // The mode below may refuse to be entered again, and the pop then ends further down; in that
    // case the event is dropped.
    if (below != nullptr && ui_.input().IsCurrentInputMode(below.Get())) below->HandleEvent(event);
    return 0;
}

int CameraDragMode::HandleEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kMouseMoveEvent:
            ui_.view().MarkGroundDragMoved();
            return 0;
        case kMouseUpEvent: {
            const auto* const mouse = dynamic_cast<const FrameMouseEvent*>(&event);
            // The button is compared first, so releasing another one does not end the drag. A
            // release with no drag running is left unhandled.
            if (mouse == nullptr || mouse->buttonMask != kDragButton || !ui_.view().EndGroundDrag()) return 0;
            if (ui_.input().IsCurrentInputMode(this)) ui_.input().PopInputMode();
            return 1;
        }
        case kWorldGroundPressEvent: {
            const auto* const press = dynamic_cast<const WorldGroundPressEvent*>(&event);
            if (press == nullptr) return 0;
            if (press->button == kDragButton) {
                ui_.view().BeginGroundDrag(press->screenX, press->screenY, press->ground.z);
                return 1;
            }
            if (press->button == kLeftMouseButton || press->button == kRightMouseButton)
                return PassDown(event);
            return 0;
        }
        case kWorldObjectClickEvent:
        case kWorldGhostClickEvent: {
            const auto* const click = dynamic_cast<const WorldClickEvent*>(&event);
            if (click == nullptr) return 0;
            if (click->button == kLeftMouseButton || click->button == kRightMouseButton)
                return PassDown(event);
            return 0;
        }
        default:
            return 0;
    }
}

bool CameraDragMode::Enter() {
    ui_.input().pointerHold().Raise(PointerHold::kDragKind);
    if (WorldFrame* const view = ui_.view().worldView()) {
        view->ClearHover();
        CursorStates& cursor = view->cursorStates();
        // The lock is lifted for the change and set again after it, so the pushed cursor state
        // holds during the drag.
        cursor.SetLocked(false);
        cursor.Push(true, true, 0);
        cursor.Set(0, nullptr);
        cursor.SetLocked(true);
    }
    return true;
}

void CameraDragMode::Leave() {
    if (WorldFrame* const view = ui_.view().worldView()) {
        CursorStates& cursor = view->cursorStates();
        cursor.SetLocked(false);
        cursor.Pop();
        view->ClearHover();
        view->SetHoverRefreshDue();
    }
    // The mode can also be left without a release, for example when input is switched off, so the
    // drag is ended here too.
    ui_.view().EndGroundDrag();
    ui_.input().pointerHold().Lower(PointerHold::kDragKind);
}

}  // namespace tessera
