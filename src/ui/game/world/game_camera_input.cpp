// The game camera's input: edge scrolling, the wheel and the camera keys.
#include <cstdlib>

#include "platform/app/input_events.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame.h"
#include "ui/game/world/camera_constants.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace cc = camera_constants;

// Turns interface events into camera actions. OnEvent passes an event on to HandleEvent, which
// sends edge-scroll codes to Scroll, wheel turns to SetZoomLevel and keys to HandleKey, where they
// become scrolling, zoom steps, rotation presets or jumps. Nothing is handled while inputDisabled_
// is set. Starting an edge scroll, zooming and the camera keys also need a host with active input
// and no pan under way, while stopping a pan and switching to mode 1 do not.
constexpr std::uint32_t kStopPanEvent = 32;
constexpr std::uint32_t kModelCameraEvent = 34;
constexpr std::int32_t kWheelStep = 120;

// Each code is itself a set of the direction bits that Scroll reads: 1, 2, 4 and 8 stand alone,
// and the others join two of them, as 5 = 1 + 4.
bool IsEdgeScrollEvent(const std::uint32_t code) {
    switch (code) {
        case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10:
            return true;
        default:
            return false;
    }
}

}  // namespace

int GameCamera::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    return event != nullptr ? HandleEvent(*event) : 0;
}

int GameCamera::HandleEvent(const platform::objects::Event& event) {
    if (inputDisabled_ != 0) return 0;
    const std::uint32_t code = event.code;
    const bool inputActive = host_ != nullptr && host_->InputActive();
    if (IsEdgeScrollEvent(code)) {
        const bool active = event.data != 0;
        // Only the start of a scroll is tested. Its end, with data of 0, goes straight to Scroll,
        // so a scroll begun earlier still stops once the input has gone inactive.
        if (active) {
            const bool blocked = IsPanning() || !inputActive || (host_ != nullptr && host_->ModeBlocksEdgeScroll());
            if (blocked || edgeScrollOff_ != 0) return 0;
            if (host_ != nullptr && host_->MouseClaimed()) return 1;
        }
        Scroll(code, active, mouseScrollFactor_, true);
        return 1;
    }
    switch (code) {
        case kStopPanEvent:
            StopPan();
            return 0;
        case kModelCameraEvent:
            SetMode(1);
            return 1;
        case kMouseWheelEvent: {
            const auto* const mouse = dynamic_cast<const FrameMouseEvent*>(&event);
            if (mouse == nullptr || IsPanning() || !inputActive || mode_ == 1) return 0;
            // The division drops the fraction: 120 gives 1, -240 gives -2 and 60 gives 0, which
            // changes nothing. Only the sign counts below, so one event moves the zoom by one
            // level at most.
            const std::int32_t steps = mouse->wheel / kWheelStep;
            if (steps < 0 && zoomLevel_ > 0) SetZoomLevel(zoomLevel_ - 1);
            if (steps > 0) SetZoomLevel(zoomLevel_ + 1);
            return 0;
        }
        case kKeyDownEvent:
        case kKeyRepeatEvent:
        case kKeyUpEvent: {
            const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
            if (key == nullptr) return 0;
            if (IsPanning() || !inputActive || (host_ != nullptr && host_->ModeBlocksKeys())) return 0;
            return HandleKey(code, key->key);
        }
        default:
            return 0;
    }
}

int GameCamera::HandleKey(const std::uint32_t code, const std::uint32_t key) {
    const bool down = code == kKeyDownEvent;
    const bool up = code == kKeyUpEvent;
    // During a selection drag a fresh press is swallowed, but releases pass, so a key held since
    // before the drag can still end its scroll or rotation.
    if (down && host_ != nullptr && host_->SelectionDragging()) return 1;
    // A held key repeats: scrolling keeps going, so only a press or a release changes it.
    const bool scrolling = !up;
    switch (key) {
        case app::kInterfaceKeyLeft:
            Scroll(kScrollLeft, scrolling, keyScrollFactor_, false);
            return 1;
        case app::kInterfaceKeyUp:
            Scroll(kScrollForward, scrolling, keyScrollFactor_, false);
            return 1;
        case app::kInterfaceKeyRight:
            Scroll(kScrollRight, scrolling, keyScrollFactor_, false);
            return 1;
        case app::kInterfaceKeyDown:
            Scroll(kScrollBackward, scrolling, keyScrollFactor_, false);
            return 1;
        case app::kInterfaceKeyInsert:
        case app::kInterfaceKeyDelete: {
            if (mode_ == 1) return 0;
            // A preset starts only from 0 and ends only by its own key. With Insert held (1),
            // pressing Delete does nothing, and releasing Delete compares 2 with 1 and leaves the
            // rotation alone.
            const int held = key == app::kInterfaceKeyInsert ? 1 : 2;
            if (down && rotationPreset_ == 0) SetRotationPreset(held, cc::kRotationKeyDuration);
            if (up && rotationPreset_ == held) SetRotationPreset(0, cc::kRotationKeyDuration);
            return 1;
        }
        case cc::kReleaseRotationKeyA:
        case cc::kReleaseRotationKeyB: {
            const int held = key == cc::kReleaseRotationKeyA ? 1 : 2;
            // These two keys never start a preset; a release ends the matching one, and every
            // other event is left unhandled.
            if (!up || rotationPreset_ != held) return 0;
            SetRotationPreset(0, cc::kRotationKeyDuration);
            return 1;
        }
        case cc::kEventPointKey:
            // Repeats are ignored, so holding the key does not run through the stored points.
            if (down) JumpToEventPoint();
            return 1;
        case app::kInterfaceKeyBackspace:
            if (down) CycleTrackedUnits();
            return 1;
        case app::kInterfaceKeyPageUp:
            if (!up && mode_ != 1) SetZoomLevel(zoomLevel_ + 1);
            return 1;
        case app::kInterfaceKeyPageDown:
            if (!up && mode_ != 1 && zoomLevel_ > 0) SetZoomLevel(zoomLevel_ - 1);
            return 1;
        default:
            break;
    }
    // centerKey_ is a field, so it cannot be a case label. Keys handled by the switch have
    // returned by now and take precedence over it.
    if (key == centerKey_) {
        if (down && host_ != nullptr && (host_->IsModifierHeld(app::kInterfaceKeyControl) ||
                                         host_->IsModifierHeld(app::kInterfaceKeyAlt))) {
            if (const Unit* const unit = host_->ActiveSelectedUnit()) {
                const Vector3 point = GetUnitViewPosition(*unit).point;
                JumpTo(point.x, point.y);
            }
        }
        return 1;
    }
    return 0;
}

}  // namespace tessera
