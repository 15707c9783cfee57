/*
 * Turns mouse, focus and key notifications into changes of a state word, and sends events to the
 * handlers subscribed on the control. After construction both bit words change through Set or
 * Clear, and the mask of changed bits decides whether the matching change hook runs. Both hooks
 * end in UpdateVisuals, which derives highlights and backdrops afresh from the bits. An ordinary
 * press only remembers its button in heldButton_; the click comes with the matching release while
 * the mouse is still over the control.
 */
#include "ui/frames/control_frame.h"

#include "ui/frames/anim_name_tables.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/file_frame.h"

#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"

namespace tessera {

// The state words every control's model may carry.
static constexpr AnimNameEntry kControlAnimNames[] = {
    {"highlight", kAnimHighlighted}, {"disabled", kAnimDisabled}, {nullptr, 0}};

const StringIntTable* ControlFrame::GetAnimNameTable() {
    return ClassAnimNameTable(AnimNameClass::kControl, &ControlFrame::FillAnimNameTable);
}

void ControlFrame::FillAnimNameTable(StringIntTable& table) {
    AddAnimNames(table, kControlAnimNames);
}

// The XOR of old and new leaves just the bits that flipped: with bits 0x01, adding 0x05 gives 0x05
// and returns 0x04. Adding it again returns 0, so callers send no second notification.
std::uint32_t ControlBits::Set(const std::uint32_t add) {
    const std::uint32_t old = bits;
    bits = old | add | forced;
    return old ^ bits;
}

// Forced bits are put back after the mask: with bits 0x03 and forced 0x01, clearing 0x03 leaves
// 0x01 and returns 0x02.
std::uint32_t ControlBits::Clear(const std::uint32_t remove) {
    const std::uint32_t old = bits;
    bits = (old & ~remove) | forced;
    return old ^ bits;
}

ControlFrame::ControlFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ModelFrame(parent, creationValue, orderValue) {
    // Written straight into the word, because SetStateBits would send an event and update the
    // visuals of a half-built control.
    state_.Set(kControlEnabled);
    // A control without a model is hit by its rectangle.
    LayoutFrame::SetStateBits(kLayoutWholeRectHits);
}

ControlFrame::~ControlFrame() {
    // The control can be subscribed as its own listener, through ListenToOwnKeyDowns or
    // SetOwnHotKey, so those entries must not outlive it.
    platform::objects::GetSubscriptionTable().DropListener(this);
}

void ControlFrame::ListenToOwnKeyDowns() {
    RegisterHandler(kKeyDownEvent, this, 0);
}

int ControlFrame::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    auto* const frameEvent = dynamic_cast<FrameEvent*>(event);
    return frameEvent != nullptr ? OnChildEvent(*frameEvent) : 0;
}

// Only asks OnClick and passes on its answer; sending the click event is left to the caller.
bool ControlFrame::ClickFromKey() {
    FrameMouseEvent click(0xFFFFFFFFu);
    click.frame = this;
    click.buttonMask = 1;
    click.x = 0.5f;
    click.y = 0.5f;
    return OnClick(click);
}

void ControlFrame::SetBehaviourBits(const std::uint32_t bits) {
    if (const std::uint32_t changed = behaviour_.Set(bits)) OnBehaviourBitsChanged(changed);
}

void ControlFrame::ClearBehaviourBits(const std::uint32_t bits) {
    if (const std::uint32_t changed = behaviour_.Clear(bits)) OnBehaviourBitsChanged(changed);
}

void ControlFrame::SetStateBits(const std::uint32_t bits) {
    if (const std::uint32_t changed = state_.Set(bits)) OnStateBitsChanged(changed);
}

void ControlFrame::ClearStateBits(const std::uint32_t bits) {
    if (const std::uint32_t changed = state_.Clear(bits)) OnStateBitsChanged(changed);
}

void ControlFrame::SetEnabled(const bool enabled) {
    if (enabled) {
        SetStateBits(kControlEnabled);
    } else {
        ClearStateBits(kControlEnabled);
    }
}

// A record can exist with no subscriptions left in it, so finding one is not enough.
bool ControlFrame::HasHandler(const std::uint32_t code) const {
    const auto* const record = platform::objects::GetSubscriptionTable().Find(this, code);
    return record != nullptr && record->HasSubscriptions();
}

void ControlFrame::SetHandler(const std::uint32_t code, platform::objects::EventListener* const listener,
                              const std::int32_t value, const bool on) {
    if (on && listener != nullptr) {
        RegisterHandler(code, listener, value);
    } else {
        platform::objects::GetSubscriptionTable().Remove(this, code, listener);
    }
    const std::uint32_t behaviour =
        code == kControlReleaseEvent ? kControlSendRelease : code == kControlDragEvent ? kControlDraggable : 0;
    if (behaviour == 0) return;
    // Asked after the table has changed, so with two drag listeners removing one keeps 0x08. A
    // release or drag bit set by hand also goes when its handler is removed and no other remains.
    if (HasHandler(code)) {
        SetBehaviourBits(behaviour);
    } else {
        ClearBehaviourBits(behaviour);
    }
}

// The key binding belongs to the control, not the listener, so key is not read when on is false.
// The listener hears the activate event that OnHotKey sends.
void ControlFrame::SetHotKey(const std::uint32_t key, platform::objects::EventListener* const listener,
                             const std::int32_t value, const bool on) {
    if (on) {
        BindHotKey(this, key);
    } else {
        UnbindHotKey(*this);
    }
    SetHandler(kControlActivateEvent, listener, value, on);
}

void ControlFrame::ClearHotKey(platform::objects::EventListener* const listener) {
    UnbindHotKey(*this);
    SetHandler(kControlActivateEvent, listener, 0, false);
}

void ControlFrame::FireControlEvent(const std::uint32_t code, const std::uint32_t button, const std::int32_t value) {
    ControlEvent event(code);
    event.buttonMask = button;
    event.value = value;
    event.control = this;
    FireEvent(event);
}

// Only the copy gets the new code, so the event still being dispatched keeps its own.
void ControlFrame::FireMouseCopy(const std::uint32_t code, const FrameMouseEvent& event) {
    FrameMouseEvent copy(event);
    copy.code = code;
    FireEvent(copy);
}

void ControlFrame::FireClick(const std::uint32_t button) {
    if (HasHandler(kControlClickEvent)) FireControlEvent(kControlClickEvent, button, 0);
}

void ControlFrame::FireRelease(const std::uint32_t button) {
    if (HasHandler(kControlReleaseEvent)) FireControlEvent(kControlReleaseEvent, button, 0);
}

// The test keeps a control that is not focused from taking the focus away from another frame.
void ControlFrame::DropFocusIfHeld() {
    if (GetFocusFrame() == this) SetFocus(this, false, 0, nullptr);
}

void ControlFrame::TakeFocusOnPress() {
    if (HasStateBits(kControlFocused) || HasBehaviourBits(kControlNeverFocus) || !IsEnabled() || !IsVisible()) return;
    SetFocus(this, true, 0, nullptr);
    SetStateBits(kControlFocused);
    // The holder is read again after the request; if another frame has the focus at this point, it
    // is told to let go.
    Frame* const holder = GetFocusFrame();
    if (holder != nullptr && holder != this) SetFocus(holder, false, 0, nullptr);
}

void ControlFrame::OnMouseDown(FrameMouseEvent& event) {
    if (HasBehaviourBits(kControlDraggable)) {
        // The drag event waits for the first move.
        TakeFocusOnPress();
        SetStateBits(kControlDragging);
        // Returns before heldButton_ is set, so a drag does not end in a click.
        return;
    }
    // One press at a time: while a button is held, a second one is ignored. With the default
    // accepted mask 1, button 2 gives 1 & 2 = 0 and is refused.
    if (!AcceptsButton(event.buttonMask) || heldButton_ != 0 || !IsEnabled()) return;
    SetStateBits(kControlPushed);
    TakeFocusOnPress();
    if (HasBehaviourBits(kControlClickOnPress)) {
        // The state change above has already sent an event, and a handler may have disabled the
        // control, so the enabled bit is tested again. heldButton_ stays 0 here, which makes the
        // release return early.
        if (IsEnabled() && OnClick(event) && HasHandler(kControlClickEvent)) FireClick(event.buttonMask);
    } else {
        heldButton_ = static_cast<std::int32_t>(event.buttonMask);
    }
}

void ControlFrame::OnMouseUp(FrameMouseEvent& event) {
    if (HasBehaviourBits(kControlDraggable)) {
        // Sent before the dragging bit falls, so a listener can still see kControlDragging during
        // this last drag event.
        FireMouseCopy(kControlDragEvent, event);
        ClearStateBits(kControlDragging);
        return;
    }
    // The pushed bit falls and the release event goes out before the button is compared, so
    // neither depends on a click following.
    ClearStateBits(kControlPushed);
    if (HasBehaviourBits(kControlSendRelease)) FireRelease(event.buttonMask);
    if (heldButton_ == 0 || static_cast<std::uint32_t>(heldButton_) != event.buttonMask) return;
    // Reset before OnClick, so whatever the click sets off already finds no button held.
    heldButton_ = 0;
    // A release outside the control clicks nothing.
    if (!HasBehaviourBits(kControlClickOnPress) && HasStateBits(kControlUnderMouse) && IsEnabled() && OnClick(event)) {
        FireClick(event.buttonMask);
    }
}

void ControlFrame::OnMouseMove(FrameMouseEvent& event) {
    // The dragging bit comes from a press, so merely moving over a draggable control reports
    // nothing.
    if (HasBehaviourBits(kControlDraggable) && HasStateBits(kControlDragging)) FireMouseCopy(kControlDragEvent, event);
}

void ControlFrame::OnMouseCD(FrameMouseEvent& event) {
    if (HasHandler(kControlForwardedMouseEvent)) FireMouseCopy(kControlForwardedMouseEvent, event);
}

void ControlFrame::OnMouseEnter() {
    ModelFrame::OnMouseEnter();
    // OnMouseUp relies on this bit to tell a release over the control from one outside.
    SetStateBits(kControlUnderMouse);
    if (HasHandler(kControlEnterLeaveEvent)) FireControlEvent(kControlEnterLeaveEvent, 0, 1);
}

void ControlFrame::OnMouseLeave() {
    ModelFrame::OnMouseLeave();
    ClearStateBits(kControlUnderMouse);
    if (HasHandler(kControlEnterLeaveEvent)) FireControlEvent(kControlEnterLeaveEvent, 0, 0);
}

void ControlFrame::OnHotKey() {
    if (!IsVisible() || !IsEnabled()) return;
    FrameEvent activate(kControlActivateEvent);
    FireEvent(activate);
}

void ControlFrame::OnPressEnded() {
    FrameEvent event(kControlEvent6A);
    FireEvent(event);
}

// A control that can't take the focus passes the request on: a nonzero direction goes to the next
// tab stop, 0 to the previous one. False means that this control did not take it.
bool ControlFrame::TakeFocus(const int direction, Frame* const source) {
    if (IsEnabled() && !HasBehaviourBits(kControlNeverFocus)) {
        SetStateBits(kControlFocused);
        return true;
    }
    SetFocus(direction != 0 ? NextTabStop(*this) : PrevTabStop(*this), true, direction, source);
    return false;
}

void ControlFrame::OnHide() {
    PopFocusScope();
    ClearStateBits(kControlFocused);
    DropFocusIfHeld();
    // Forgetting the held button here keeps a release that arrives after hiding from counting as a
    // click.
    if (HasStateBits(kControlPushed)) {
        ClearStateBits(kControlPushed);
        heldButton_ = 0;
    }
}

bool ControlFrame::HitTest(const FrameMouseEvent& event) {
    // A disabled control is never hit, whatever its model or rectangle says.
    return IsEnabled() && ModelFrame::HitTest(event);
}

void ControlFrame::Detach() {
    if (HasStateBits(kControlFocused)) {
        ClearStateBits(kControlFocused);
        DropFocusIfHeld();
    }
    ModelFrame::Detach();
}

void ControlFrame::OnRectChanging(const UIRect& newRect) {
    ModelFrame::OnRectChanging(newRect);
    UpdateVisuals();
}

void ControlFrame::OnModelChanged(ModelInstance* /*instance*/) {
    UpdateVisuals();
}

// Handlers hear of the change before the visuals are updated, so bits they change in turn are
// included in the final update. Disabling also gives up the focus, and OnLostFocus then clears the
// focused bit.
void ControlFrame::OnStateBitsChanged(const std::uint32_t changed) {
    if ((changed & kControlEnabled) != 0 && !IsEnabled()) DropFocusIfHeld();
    FrameEvent event(kControlStateChangedEvent);
    FireEvent(event);
    UpdateVisuals();
}

void ControlFrame::OnBehaviourBitsChanged(std::uint32_t /*changed*/) {
    RequestLayout();
    UpdateVisuals();
}

namespace {

// Highlights sit above the control's other parts.
constexpr std::int32_t kHighlightOrder = 9750;
constexpr float kHighlightOutset = 0.004f;

// The slot adopts the reference from Create and owns the part; the returned pointer is only
// borrowed. Parts start hidden, and UpdateVisuals decides when they show.
template <typename Part>
Part* MakeHiddenPart(ControlFrame& control, const std::int32_t order, platform::objects::RefPtr<Part>& slot) {
    slot = platform::objects::RefPtr<Part>::Adopt(Part::Create(&control, 0, order));
    SetFrameAllPoints(*slot, control, true);
    slot->Hide();
    return slot.Get();
}

}  // namespace

BackdropFrame* ControlFrame::GetStateBackdrop(const bool create, const int state) {
    if (state < 0 || state > 3) return nullptr;
    if (backdrops_[state] == nullptr && create) MakeHiddenPart(*this, -1, backdrops_[state]);
    return backdrops_[state].Get();
}

// Asking for a missing highlight makes it, so merely reading one has a cost.
FileFrame* ControlFrame::GetHighlightFrame(const int kind) {
    if (kind < 0 || kind > 1) return nullptr;
    if (highlights_[kind] == nullptr) MakeHiddenPart(*this, kHighlightOrder, highlights_[kind])->SetOutset(kHighlightOutset);
    return highlights_[kind].Get();
}

void ControlFrame::SetHighlightColor(const std::uint32_t colour, const int kind) {
    if (FileFrame* const highlight = GetHighlightFrame(kind)) highlight->SetColor(colour);
}

void ControlFrame::UpdateHighlight(const int kind, const bool wanted, const bool shown) {
    // Leaves before GetHighlightFrame, which would otherwise make a highlight for every control
    // that never uses one.
    if (!wanted) return;
    FileFrame* const highlight = GetHighlightFrame(kind);
    if (shown) {
        highlight->Show();
    } else {
        highlight->Hide();
    }
}

// With the behaviour off, all four backdrops are closed and released. currentBackdrop_ is a plain
// pointer into those slots, so it must be cleared with them or it would dangle.
void ControlFrame::UpdateBackdrops() {
    if (!HasBehaviourBits(kControlStateBackdrops)) {
        for (auto& backdrop : backdrops_) {
            if (backdrop != nullptr) backdrop->Close(true);
            backdrop = nullptr;
        }
        currentBackdrop_ = nullptr;
        return;
    }
    GetStateBackdrop(true, 0);
    // Gives 0 to 3: enabled and pushed is 0 + 1 = 1, disabled and not pushed is 2 + 0 = 2, and
    // both together 3.
    const int wanted = (IsEnabled() ? 0 : 2) + (HasStateBits(kControlPushed) ? 1 : 0);
    BackdropFrame* const backdrop = backdrops_[wanted].Get();
    // A state without its own backdrop leaves the current one showing. Only state 0 is made here;
    // the others must have been asked for through GetStateBackdrop.
    if (backdrop == nullptr || backdrop == currentBackdrop_) return;
    if (currentBackdrop_ != nullptr) currentBackdrop_->Hide();
    backdrop->Show();
    currentBackdrop_ = backdrop;
}

void ControlFrame::UpdateVisuals() {
    UpdateHighlight(0, HasBehaviourBits(kControlFocusHighlight), HasStateBits(kControlFocused));
    // The mouse highlight tests the enabled bit itself, because disabling a control does not clear
    // its under-mouse bit.
    UpdateHighlight(1, HasBehaviourBits(kControlMouseOverHighlight), IsEnabled() && HasStateBits(kControlUnderMouse));
    UpdateBackdrops();
}

}  // namespace tessera
