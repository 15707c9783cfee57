/*
 * Turns window messages into library events for the interface. PostInputOfMessage picks the event
 * code and unpacks the message parameters, the small Post functions pack them into a LibraryEvent,
 * and PostLibraryEvent hands it on. The return value tells the window procedure whether the
 * message is used up: size and focus changes post an event and still give false, so the procedure
 * handles them as well.
 */
#include "platform/app/input_events.h"

#include <bit>

#include "platform/app/window_messages.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::platform::app {
namespace {

namespace objects = platform::objects;

constexpr float kInterfaceWidth = 0.8f;
constexpr float kInterfaceHeight = 0.6f;

// Expects the unpacked point as fractions of the window from its top left, and flips y because the
// interface counts from the bottom: (0.5, 0.25) becomes (0.4, 0.45).
void PostMouseOf(const std::uint32_t code, const std::uintptr_t buttons, const std::intptr_t point,
                 const std::int32_t wheel) {
    PostMouseInput(code, ButtonParamButton(buttons), ButtonParamHeld(buttons),
                   PointParamX(point) * kInterfaceWidth, (1.0f - PointParamY(point)) * kInterfaceHeight,
                   wheel);
}

}  // namespace

void PostMouseInput(const std::uint32_t code, const std::uint32_t button, const std::uint32_t held,
                    const float x, const float y, const std::int32_t wheel) {
    objects::LibraryEvent event(code);
    event.words[0] = button;
    event.words[1] = held;
    // The words are integers, so the floats travel as their bit patterns; a reader must bit_cast
    // them back, as a plain conversion would give a wrong number.
    event.words[2] = std::bit_cast<std::uint32_t>(x);
    event.words[3] = std::bit_cast<std::uint32_t>(y);
    event.data = wheel;
    objects::PostLibraryEvent(event);
}

void PostKeyInput(const std::uint32_t code, const std::uint32_t key) {
    auto event = objects::LibraryEvent::WithWord(code, key);
    objects::PostLibraryEvent(event);
}

void PostDisplayChanged() {
    objects::LibraryEvent event(kInputDisplayChanged);
    objects::PostLibraryEvent(event);
}

bool PostInputOfMessage(const std::uint32_t message, const std::uintptr_t wParam,
                        const std::intptr_t lParam) {
    switch (message) {
        case kWindowMouseMove:
            PostMouseOf(kInputMouseMove, wParam, lParam, 0);
            return true;
        case kWindowMouseDown:
            PostMouseOf(kInputMouseDown, wParam, lParam, 0);
            return true;
        case kWindowMouseUp:
            PostMouseOf(kInputMouseUp, wParam, lParam, 0);
            return true;
        case kWindowMouseWheel:
            // For the wheel wParam carries the movement, not buttons, so 0 is passed for those.
            // The signed cast keeps a backward turn negative.
            PostMouseOf(kInputMouseWheel, 0, lParam,
                        static_cast<std::int32_t>(static_cast<std::intptr_t>(wParam)));
            return true;
        case kWindowCharacter:
            PostKeyInput(kInputCharacter, static_cast<std::uint32_t>(wParam));
            return true;
        case kWindowKeyDown:
        case kWindowKeyRepeat:
        case kWindowKeyUp: {
            const std::int64_t key = KeyParamCode(lParam);
            // A negative code means the key has no interface code; nothing is posted and the
            // window procedure may use the message.
            if (key < 0) return false;
            const std::uint32_t code = message == kWindowKeyDown
                                           ? kInputKeyDown
                                           : (message == kWindowKeyUp ? kInputKeyUp : kInputKeyRepeat);
            PostKeyInput(code, static_cast<std::uint32_t>(key));
            return true;
        }
        case kWindowSize:
            PostDisplayChanged();
            return false;
        case kWindowSetFocus:
        case kWindowKillFocus: {
            // The window procedure still sees the focus change: the device follows it too.
            objects::LibraryEvent event(kInputWindowActivation);
            event.data = message == kWindowSetFocus ? 1 : 0;
            objects::PostLibraryEvent(event);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace tessera::platform::app
