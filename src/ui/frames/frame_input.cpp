/*
 * Routes input events to frames by role. DispatchFrameEvent casts the event, tracks the modifier
 * keys and remembers the pointer, then sends mouse events to GetMouseTarget and key events through
 * hot keys, Tab and the key chain. The roles live in the structure behind GetFrameRoles, while the
 * enable word, focus lock, held modifiers and pointer live in one InputState. Root, hovered,
 * pressed and modal changes go through ChangeRole, which tells the old frame and then the new one;
 * the focus has its own path in SetFocus, and the captures are plain assignments.
 */
#include "ui/frames/frame_input.h"

#include <algorithm>

#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_update.h"

namespace tessera {
namespace {

// The third value GetMousePosition returns. RememberPointer writes x and y alone, so moves never
// change it.
constexpr float kMouseDepth = 499.999f;

struct InputState {
    // Keys pass from the start too: nothing yet switches them on for the first screen.
    std::uint32_t enable = kInputKeys | kInputMouseButtons;
    // Nonzero makes SetFocus return before any notification, for taking and clearing alike.
    std::uint32_t focusLock = 0;
    // One bit per modifier key code: codes 0 and 2 held together give 0b101.
    std::uint32_t heldModifiers = 0;
    float mouse[3] = {0.0f, 0.0f, kMouseDepth};
    // The pointer as a move event. A press updates its point but leaves the masks, wheel and code
    // of the last move. Until the first move or press it says (0.5, 0.5) while the mouse array
    // says (0, 0).
    FrameMouseEvent lastMove = StartMove();

    static FrameMouseEvent StartMove() {
        FrameMouseEvent event(0xFFFFFFFFu);
        event.x = 0.5f;
        event.y = 0.5f;
        return event;
    }
};

InputState& Input() {
    static InputState state;
    return state;
}

FrameRoles& Roles() {
    return GetFrameRoles();
}

// Sets a role with its lose and gain notifications; the same frame again does nothing.
template <typename Lose, typename Gain>
void ChangeRole(Frame*& role, Frame* const frame, Lose lose, Gain gain) {
    if (role == frame) return;
    // Held so that a notification that closes the old frame cannot free it under the call.
    const FramePtr old(role);
    // The role changes before either notification, so a handler that asks for it already sees the
    // new frame.
    role = frame;
    if (old != nullptr) lose(*old);
    if (frame != nullptr) gain(*frame);
}

Frame* KeyChainHead() {
    const FrameRoles& roles = Roles();
    if (roles.keyCapture != nullptr) return roles.keyCapture;
    if (roles.focus != nullptr) return roles.focus;
    if (roles.modal != nullptr) return roles.modal;
    return roles.root;
}

// A frame bound to the key comes before the whole chain, so it gets its key even while another
// frame has the focus.
Frame* KeyTargetFor(const std::uint32_t key) {
    Frame* const bound = FrameRegistry::Find(key);
    return bound != nullptr ? bound : KeyChainHead();
}

void TrackModifier(const std::uint32_t code, const std::uint32_t key) {
    // Modifier codes are 0 to 2; turning larger keys away also keeps the shifts below in range.
    if (key > kKeyModifier2) return;
    // A repeat sets the bit too, so a modifier whose down event never came is still noticed while
    // it is held.
    if (code == kKeyDownEvent || code == kKeyRepeatEvent) Input().heldModifiers |= 1u << key;
    if (code == kKeyUpEvent) Input().heldModifiers &= ~(1u << key);
}

void RememberPointer(const FrameMouseEvent& event) {
    Input().mouse[0] = event.x;
    Input().mouse[1] = event.y;
    Input().lastMove.x = event.x;
    Input().lastMove.y = event.y;
}

void MouseDown(FrameMouseEvent& event) {
    const FrameRoles& roles = Roles();
    // A press goes on only when no other button is down. Button 2 pressed while button 1 is held
    // gives buttonMask 2 and heldMask 3, and 3 & ~2 = 1 drops it.
    if ((event.heldMask & ~event.buttonMask) != 0) return;
    if (roles.pressed == nullptr) {
        // A press can come before any move to its point (a warped pointer, a touch): the frame
        // under the press takes it, not the one the last update pass saw, and the next pass
        // keeps hovering it.
        RememberPointer(event);
        if (roles.root != nullptr) SetHoveredFrame(FindFrameAt(*roles.root, event));
    }
    if (roles.pressed == nullptr && event.heldMask != 0 && roles.hovered != nullptr) {
        roles.hovered->SetAsPressed(true);
    }
    // Asked after the role changes above, so the frame just pressed gets the event unless a mouse
    // capture stands before it.
    if (Frame* const target = GetMouseTarget()) target->OnMouseDown(event);
}

void MouseUp(FrameMouseEvent& event) {
    // Sent while the pressed role still stands: the pressed frame gets its release even when the
    // pointer has left it.
    if (Frame* const target = GetMouseTarget()) target->OnMouseUp(event);
    FrameRoles& roles = Roles();
    // The press ends with the last button. An up of button 2 with button 1 still held has heldMask
    // 1 and leaves the role alone.
    if (roles.pressed == nullptr || event.heldMask != 0) return;
    // Held because the role is cleared first and OnLostPressed may close the frame.
    const FramePtr pressed(roles.pressed);
    roles.pressed = nullptr;
    pressed->OnLostPressed();
    // This can be another frame than the one released: after a drag from a to b, b hears that the
    // press ended.
    Frame* const ended = roles.mouseCapture != nullptr ? roles.mouseCapture : roles.hovered;
    if (ended != nullptr) ended->OnPressEnded();
}

void KeyDown(FrameKeyEvent& event) {
    Frame* const head = KeyChainHead();
    // Such a frame gets the key before hot keys, Tab and even a frame bound to the key, since
    // KeyTargetFor is not asked.
    if (head != nullptr && head->TakesAllKeys()) {
        head->OnKeyDown(event);
        return;
    }
    const bool plainKeysWanted = head != nullptr && head->WantsPlainKeys();
    // Modifier 1 mutes hot keys. If the head wants plain keys, they also need modifier 2 held.
    // TrackModifier has already set the bit when modifier 2's own down event arrives here, so that
    // key is excluded by name and reaches the frame.
    const bool tryHotKeys = !IsModifierHeld(kKeyModifier1) &&
                            (!plainKeysWanted || (IsModifierHeld(kKeyModifier2) && event.key != kKeyModifier2));
    if (tryHotKeys && TriggerHotKey(event)) return;
    // Without any tab stop this is false, and Tab goes on to the target like another key.
    if (event.key == kKeyTab && FocusNextTabStop(IsModifierHeld(kKeyModifier0))) return;
    if (Frame* const target = KeyTargetFor(event.key)) target->OnKeyDown(event);
}

void DisplayChanged(Frame& frame) {
    const FramePtr held(&frame);
    frame.OnDisplayChanged();
    // The size and the child are read afresh at each step, because a handler may add or remove
    // children during the walk, which would invalidate an iterator.
    for (std::size_t i = 0; i < frame.children().size(); ++i) {
        const FramePtr child = frame.children()[i];
        DisplayChanged(*child);
    }
}

}  // namespace

int DispatchFrameEvent(FrameEvent& event) {
    // Read once, so a handler that changes the enable word affects the next event and not this
    // one.
    const std::uint32_t enable = Input().enable;
    const bool keys = (enable & kInputKeys) != 0;
    const bool buttons = (enable & kInputMouseButtons) != 0;
    auto* const mouse = dynamic_cast<FrameMouseEvent*>(&event);
    auto* const key = dynamic_cast<FrameKeyEvent*>(&event);
    // Done before the enable bits are looked at; otherwise a modifier released while keys are off
    // would seem held afterwards.
    if (key != nullptr) TrackModifier(event.code, key->key);
    Frame* const root = Roles().root;
    switch (event.code) {
        case kDisplayChangedEvent:
            if (root != nullptr) DisplayChanged(*root);
            break;
        case kWindowFrameEvent:
            if (root != nullptr) root->FireEvent(event);
            break;
        case kMouseMoveEvent:
            if (mouse == nullptr) break;
            // Only the point is recorded here, and the hovered frame stays as it was. The move
            // goes to the target of the earlier hover.
            RememberPointer(*mouse);
            Input().lastMove.buttonMask = mouse->buttonMask;
            Input().lastMove.heldMask = mouse->heldMask;
            Input().lastMove.wheel = mouse->wheel;
            Input().lastMove.code = mouse->code;
            if (Frame* const target = GetMouseTarget()) target->OnMouseMove(*mouse);
            break;
        case kMouseDownEvent:
            if (buttons && mouse != nullptr) MouseDown(*mouse);
            break;
        case kMouseUpEvent:
            if (buttons && mouse != nullptr) MouseUp(*mouse);
            break;
        case kMouseCBEvent:
        case kMouseCCEvent:
        case kMouseWheelEvent: {
            if (!buttons || mouse == nullptr) break;
            Frame* const target = GetMouseTarget();
            if (target == nullptr) break;
            if (event.code == kMouseCBEvent) target->OnMouseCB(*mouse);
            if (event.code == kMouseCCEvent) target->OnMouseCC(*mouse);
            if (event.code == kMouseWheelEvent) target->OnMouseCD(*mouse);
            break;
        }
        case kKeyDownEvent:
            if (keys && key != nullptr) KeyDown(*key);
            break;
        case kKeyRepeatEvent:
            if (!keys || key == nullptr) break;
            // Tab keeps stepping while it is held, but hot keys are not tried on repeats, so a
            // held hot key fires on its down event alone.
            if (key->key == kKeyTab && FocusNextTabStop(IsModifierHeld(kKeyModifier0))) break;
            if (Frame* const target = KeyTargetFor(key->key)) target->OnKey65(*key);
            break;
        case kKeyUpEvent:
            if (!keys || key == nullptr) break;
            if (Frame* const target = KeyTargetFor(key->key)) target->OnKey66(*key);
            break;
        case kKeyCharEvent:
            if (!keys || key == nullptr) break;
            // Characters go straight to the chain head; key bindings in the registry do not apply
            // to them.
            if (Frame* const head = KeyChainHead()) head->OnKey67(*key);
            break;
        case kKey68Event:
            // This event passes even when the key bit is off.
            if (key == nullptr) break;
            if (Frame* const head = KeyChainHead()) head->OnKey68(*key);
            break;
        default:
            break;
    }
    return 1;
}

void SetRootFrame(Frame* const frame) {
    // ChangeRole makes the same test, but returning here also spares the depth recount when the
    // root stays the same.
    if (Roles().root == frame) return;
    ChangeRole(
        Roles().root, frame, [](Frame& old) { old.OnLostRoot(); }, [](Frame& now) { now.OnBecameRoot(); });
    MarkDepthRecount();
}

Frame* GetRootFrame() {
    return Roles().root;
}

void SetHoveredFrame(Frame* const frame) {
    ChangeRole(
        Roles().hovered, frame, [](Frame& old) { old.OnMouseLeave(); }, [](Frame& now) { now.OnMouseEnter(); });
}

void SetPressedFrame(Frame* const frame) {
    ChangeRole(
        Roles().pressed, frame, [](Frame& old) { old.OnLostPressed(); },
        [](Frame& now) { now.OnBecamePressed(); });
}

void SetModalFrame(Frame* const frame) {
    ChangeRole(
        Roles().modal, frame, [](Frame& old) { old.OnLostModal(); }, [](Frame& now) { now.OnBecameModal(); });
}

// Switching off clears the role only if this frame holds it, so a late call cannot take it from a
// successor. SetAsPressed and SetAsModal keep the same rule.
void Frame::SetAsRoot(const bool on) {
    if (on) {
        SetRootFrame(this);
    } else if (Roles().root == this) {
        SetRootFrame(nullptr);
    }
}

void Frame::SetAsPressed(const bool on) {
    if (on) {
        SetPressedFrame(this);
    } else if (Roles().pressed == this) {
        SetPressedFrame(nullptr);
    }
}

void Frame::SetAsModal(const bool on) {
    if (on) {
        SetModalFrame(this);
    } else if (Roles().modal == this) {
        SetModalFrame(nullptr);
    }
}

void SetKeyCapture(Frame* const frame) {
    Roles().keyCapture = frame;
}

void SetMouseCapture(Frame* const frame) {
    Roles().mouseCapture = frame;
}

void ReleaseMouseCapture(Frame* const frame) {
    if (Roles().mouseCapture == frame) Roles().mouseCapture = nullptr;
}

void SetMouseEventOverride(Frame* const frame) {
    Roles().mouseEventOverride = frame;
}

// A plain value and not a count: one call with 0 unlocks, however many calls locked before.
void SetFocusLock(const std::uint32_t value) {
    Input().focusLock = value;
}

// Pressed stands before hovered so that a drag stays with the frame where it began.
Frame* GetMouseTarget() {
    const FrameRoles& roles = Roles();
    if (roles.mouseCapture != nullptr) return roles.mouseCapture;
    if (roles.pressed != nullptr) return roles.pressed;
    return roles.hovered;
}

Frame* GetKeyTarget() {
    return KeyChainHead();
}

void SetInputEnable(const std::uint32_t bits) {
    Input().enable = bits;
}

std::uint32_t GetInputEnable() {
    return Input().enable;
}

bool IsModifierHeld(const std::uint32_t key) {
    return key <= kKeyModifier2 && (Input().heldModifiers & (1u << key)) != 0;
}

// The old focus is told first, even when it is the frame that takes the focus again. TakeFocus
// then decides: the role is assigned here only if it returns true. A null source is passed on as
// the frame itself, while a source equal to the frame clears the focus.
void SetFocus(Frame* const frame, const bool take, const int direction, Frame* const source) {
    if (Input().focusLock != 0) return;
    FrameRoles& roles = Roles();
    if (roles.focus != nullptr) roles.focus->OnLostFocus();
    if (take && frame != nullptr && source != frame) {
        if (frame->TakeFocus(direction, source != nullptr ? source : frame)) roles.focus = frame;
        return;
    }
    roles.focus = nullptr;
}

Frame* GetFocusFrame() {
    return Roles().focus;
}

// With a focus set the answer is true even when no other stop exists: the focus is cleared and Tab
// counts as used. Without one, the first stop is taken in either direction.
bool FocusNextTabStop(const bool backward) {
    Frame* const focus = Roles().focus;
    if (focus != nullptr) {
        Frame* const next = backward ? PrevTabStop(*focus) : NextTabStop(*focus);
        if (next != nullptr) {
            SetFocus(next, true, backward ? 1 : 0, nullptr);
        } else {
            SetFocus(focus, false, backward ? 1 : 0, nullptr);
        }
        return true;
    }
    Frame* const first = FirstTabStop();
    if (first == nullptr) return false;
    SetFocus(first, true, 0, nullptr);
    return true;
}

bool TriggerHotKey(const FrameKeyEvent& event) {
    Frame* const bound = LookupHotKey(event.key);
    if (bound == nullptr) return false;
    bound->OnHotKey();
    return true;
}

// Searches depth first, children before their parent, and a hidden frame hides its whole subtree.
// An ordinary parent does not clip: its children are tested even where the point misses it. An
// own-space frame must be hit itself before its children are asked.
Frame* FindFrameAt(Frame& frame, const FrameMouseEvent& event) {
    if (!frame.IsVisible()) return nullptr;
    const FrameMouseEvent* tested = &event;
    FrameMouseEvent local;
    const bool ownSpace = (frame.style() & kFrameStyleOwnSpace) != 0;
    if (ownSpace) {
        float scroll[2] = {0.0f, 0.0f};
        if (!frame.GetScrollOffset(scroll)) scroll[0] = scroll[1] = 0.0f;
        UIRect viewport;
        const UpdateRecord empty;
        if (!frame.HitTest(event) || !frame.GetViewport(viewport, empty)) return nullptr;
        local = event;
        // Turns the point into the frame's own units. With the viewport's corner at (0.4, 0.3) and
        // no scroll, (0.42, 0.32) becomes (0.02, 0.02).
        local.x = std::max(event.x - viewport.left, 0.0f) - scroll[0];
        local.y = std::max(event.y - viewport.bottom, 0.0f) - scroll[1];
        tested = &local;
    }
    const std::vector<FramePtr>& children = frame.children();
    // Last child first, so the one on top wins. The test comes before the decrement, so an empty
    // list runs no step.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (Frame* const hit = FindFrameAt(*children[i], *tested)) return hit;
    }
    // Such frames are never the hit themselves; null lets the caller go on to the frames behind
    // them.
    if (ownSpace || (frame.style() & kFrameStyleMouseTransparent) != 0) return nullptr;
    return frame.HitTest(event) ? &frame : nullptr;
}

void GetMousePosition(float out[3]) {
    std::copy(Input().mouse, Input().mouse + 3, out);
}

// The reference is to the live state and changes with the next move or press, so copy it to keep
// it.
const FrameMouseEvent& GetLastMouseMove() {
    return Input().lastMove;
}

void ResetFrameInput() {
    Input() = InputState{};
    SetFocusLock(0);
}

}  // namespace tessera
