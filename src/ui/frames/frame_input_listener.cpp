/*
 * Turns library events into frame events and passes them to DispatchFrameEvent.
 * StartFrameInputListener registers one plain function, OnInputEvent, for each code in
 * kInputCodes; it calls the shared listener, whose OnEvent picks the mouse, key or general event
 * type by the upper half of the code. The codes and key numbers pass through unchanged, which is
 * why the asserts tie both tables together at compile time.
 */
#include "ui/frames/frame_input_listener.h"

#include <array>

#include "platform/app/input_events.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace app = platform::app;

static_assert(app::kInputMouseDown == kMouseDownEvent && app::kInputMouseMove == kMouseMoveEvent &&
              app::kInputMouseWheel == kMouseWheelEvent && app::kInputKeyDown == kKeyDownEvent &&
              app::kInputCharacter == kKeyCharEvent && app::kInputDisplayChanged == kDisplayChangedEvent &&
              app::kInputWindowActivation == kWindowFrameEvent && app::kInterfaceKeyTab == kKeyTab &&
              app::kInterfaceKeyControl == kKeyModifier1);
// The window layer's key table is the one the frames answer; a name that drifts from it is a key
// that never arrives.
static_assert(app::kInterfaceKeyShift == kKeyModifier0 && app::kInterfaceKeyAlt == kKeyModifier2 &&
              app::kInterfaceKeyEscape == kKeyEscape && app::kInterfaceKeyEnter == kKeyEnter &&
              app::kInterfaceKeyBackspace == kKeyBackspace && app::kInterfaceKeyLeft == kKeyLeft &&
              app::kInterfaceKeyUp == kKeyUp && app::kInterfaceKeyRight == kKeyRight &&
              app::kInterfaceKeyDown == kKeyDown && app::kInterfaceKeyDelete == kKeyDelete &&
              app::kInterfaceKeyHome == kKeyHome && app::kInterfaceKeyEnd == kKeyEnd &&
              app::kInterfaceKeyPageUp == kKeyPageUp && app::kInterfaceKeyPageDown == kKeyPageDown &&
              app::kInterfaceKeyPause == kKeyPause);

// Start and stop both walk this list, so a code added here is registered and removed alike.
constexpr std::array<std::uint32_t, 13> kInputCodes = {
    kDisplayChangedEvent, kWindowFrameEvent, kMouseDownEvent,  kMouseUpEvent, kMouseMoveEvent,
    kMouseCBEvent,        kMouseCCEvent,     kMouseWheelEvent, kKeyDownEvent, kKeyRepeatEvent,
    kKeyUpEvent,          kKeyCharEvent,     kKey68Event,
};

// The upper 16 bits give the event family: 0x40050000 to 0x4005FFFF are mouse codes, and the key
// codes begin at 0x40060000.
bool IsMouseCode(const std::uint32_t code) {
    return (code & 0xFFFF0000u) == 0x40050000u;
}

bool IsKeyCode(const std::uint32_t code) {
    return (code & 0xFFFF0000u) == 0x40060000u;
}

platform::objects::RefPtr<FrameInputListener>& Listener() {
    static platform::objects::RefPtr<FrameInputListener> listener;
    return listener;
}

// Goes through GetInputListener, so an event that came after a release would make a new listener.
int OnInputEvent(const std::int32_t value, objects::Event* const event) {
    return GetInputListener().OnEvent(value, event);
}

}  // namespace

int FrameInputListener::OnEvent(std::int32_t /*value*/, objects::Event* const raw) {
    const objects::LibraryEvent* const event = objects::AsLibraryEvent(raw);
    if (event == nullptr) return 1;
    if (IsMouseCode(event->code)) {
        FrameMouseEvent mouse(event->code);
        // The words are read by position: the masks in 0 and 1, the point as floats in 2 and 3.
        // The wheel comes from the data word instead.
        mouse.buttonMask = event->Word(0);
        mouse.heldMask = event->Word(1);
        mouse.x = event->Float(2);
        mouse.y = event->Float(3);
        mouse.wheel = event->data;
        return DispatchFrameEvent(mouse);
    }
    if (IsKeyCode(event->code)) {
        FrameKeyEvent key(event->code, event->Word(0));
        return DispatchFrameEvent(key);
    }
    // The window's activation travels in the data word.
    FrameEvent other(event->code);
    other.data = event->data;
    return DispatchFrameEvent(other);
}

FrameInputListener& GetInputListener() {
    if (!Listener()) Listener() = platform::objects::RefPtr<FrameInputListener>(new FrameInputListener());
    return *Listener();
}

void ReleaseInputListener() {
    Listener().Reset();
}

void StartFrameInputListener() {
    GetInputListener();
    for (const std::uint32_t code : kInputCodes) objects::RegisterLibraryEventHandler(code, OnInputEvent);
}

void StopFrameInputListener() {
    // The handlers go first, so that no event can bring the listener back through OnInputEvent
    // after its release.
    for (const std::uint32_t code : kInputCodes) objects::UnregisterLibraryEventHandler(code, OnInputEvent);
    ReleaseInputListener();
}

bool IsFrameInputListenerRegistered() {
    // One code stands for the whole list, since start and stop treat all of them together.
    return objects::HasLibraryEventHandler(kMouseMoveEvent, OnInputEvent);
}

}  // namespace tessera
