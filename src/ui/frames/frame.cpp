/*
 * Keeps the frame tree alive, consistent and notified. SetParent links both directions with
 * references, so a parent and its child hold each other until Close or a reparenting breaks the
 * cycle. Visibility and alpha are pushed down to the children, while fonts, font heights and
 * cursor models are looked up by walking towards the root. Close strips a frame of its links and
 * parks a last reference on the deferred list, which DrainDeferredReleases empties. The lists and
 * the global roles live in one shared state.
 */
#include "ui/frames/frame.h"

#include "ui/frames/layer_frame.h"
#include "ui/frames/root_frame.h"

#include <algorithm>
#include <utility>

#include "gfx/text/default_fonts.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_font.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_update.h"

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

// Both lists own references, whereas the roles are plain pointers that keep nothing alive and have
// to be cleared before their frame is destroyed.
struct FrameTreeState {
    std::vector<FramePtr> parentless;
    std::vector<FramePtr> deferredReleases;
    FrameRoles roles;
};

FrameTreeState& State() {
    static FrameTreeState state;
    return state;
}

auto FindFrame(std::vector<FramePtr>& list, const Frame& frame) {
    return std::find_if(list.begin(), list.end(), [&frame](const FramePtr& held) { return held.Get() == &frame; });
}

// Visits the children by index with a reference held, so that a notification that changes the
// list can neither invalidate the walk nor destroy the child under it.
template <typename Visit>
void ForEachChild(const std::vector<FramePtr>& children, Visit&& visit) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const FramePtr child = children[i];
        visit(*child);
    }
}

// What the frame or its nearest ancestor holds of an inherited reference; null when none does.
template <typename T>
T* NearestOwn(const Frame* frame, RefPtr<T> Frame::*member) {
    for (; frame != nullptr; frame = frame->parent()) {
        if (frame->*member != nullptr) return (frame->*member).Get();
    }
    return nullptr;
}

}  // namespace

// The added reference belongs to the caller and comes on top of the one that the parent's list or
// the parentless list took during construction.
Frame* Frame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new Frame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

// A frame built without a parent lands on the parentless list at once. Virtual calls made from
// here, such as OnAlphaChanged through SetAlpha, reach the versions of Frame itself, because the
// derived part does not exist yet.
Frame::Frame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : creationValue_(creationValue), orderValue_(orderValue) {
    if (parent != nullptr && !parent->IsVisible()) flags_ |= kFrameParentHidden;
    SetParent(parent, true, true);
}

// Tab orders and hot-key tables store plain Frame pointers, so the frame must leave them before
// its memory goes.
Frame::~Frame() {
    UnlinkFocusLinks(*this);
}

FrameFont* GetDefaultFrameFont() {
    return GetDefaultFont(0);
}

float GetDefaultFrameFontHeight() {
    return ScreenToInterfaceY(GetDefaultFontHeight(0));
}

void Frame::SetDepthWeight(const float weight) {
    depthWeight_ = weight;
    MarkDepthRecount();
}

// The override frame gets the event through FireEvent, not through its own OnMouseCB, and
// event.frame then names the override.
void Frame::OnMouseCB(FrameMouseEvent& event) {
    Frame* const target = GetFrameRoles().mouseEventOverride;
    (target != nullptr ? target : this)->FireEvent(event);
}

// The frame leaves the old list while parent_ still points there, and only then takes the new
// parent. The parent-hidden bit is written directly, so no OnShow or OnHide runs for a move.
// Without a new parent and without keepWhenParentless, the frame lives on whatever references
// others hold.
void Frame::SetParent(Frame* const newParent, const bool keepWhenParentless, const bool removeFromOld) {
    // The old parent's list may hold the last reference to this frame.
    const FramePtr self = RefCount() > 0 ? FramePtr(this) : FramePtr();
    MarkDepthRecount();
    if (removeFromOld && parent_ != nullptr) parent_->RemoveChild(*this);
    parent_.Reset(newParent);
    if (newParent != nullptr) {
        SetAlpha(newParent->alpha(), false);
        newParent->AddChild(*this);
        if (newParent->IsVisible()) {
            flags_ &= ~kFrameParentHidden;
        } else {
            flags_ |= kFrameParentHidden;
        }
        // Own bits are joined again at each reparenting, and bits from AddStyle survive it. With
        // style 0x02 and own style 0x01, a parent of style 0x08 gives 0x43; moving on to a parent
        // outside such a space gives 0x03.
        if ((newParent->style() & kFrameStyleOwnSpace) != 0 || newParent->HasAncestorStyle(kFrameStyleOwnSpace)) {
            style_ |= kFrameStyleInsideOwnSpace | ownStyle_;
        } else {
            style_ = (style_ & ~kFrameStyleInsideOwnSpace) | ownStyle_;
        }
    } else if (keepWhenParentless) {
        AddParentlessFrame(*this);
    }
}

// Children of equal order value keep the order in which they were added: a new 2 in the list 1, 2,
// 2, 5 goes directly before the 5.
void Frame::AddChild(Frame& child) {
    if (FindFrame(children_, child) != children_.end()) return;
    const auto place = std::find_if(children_.begin(), children_.end(), [&child](const FramePtr& held) {
        return held->orderValue() > child.orderValue();
    });
    children_.insert(place, FramePtr(&child));
    // Comes after the insertion, so that the child list already holds a reference when the
    // parentless list gives up its own.
    RemoveParentlessFrame(child);
}

// Drops the list's reference only; the child's parent_ is left for the caller to change.
void Frame::RemoveChild(Frame& child) {
    const auto at = FindFrame(children_, child);
    if (at != children_.end()) children_.erase(at);
}

// The search starts at the parent, and one ancestor must have all the bits by itself: for 0x09,
// one ancestor with 0x08 and another with 0x01 do not match.
bool Frame::HasAncestorStyle(const std::uint32_t bits) const {
    for (const Frame* frame = parent(); frame != nullptr; frame = frame->parent()) {
        if ((frame->style() & bits) == bits) return true;
    }
    return false;
}

// Under a hidden ancestor only the own bit changes, and SetParentHidden calls OnShow later, when
// that ancestor appears.
void Frame::Show() {
    flags_ &= ~kFrameHidden;
    if ((flags_ & kFrameParentHidden) != 0) return;
    OnShow();
    // Read again after OnShow, since an override may have hidden the frame in the meantime.
    const bool hidden = !IsVisible();
    ForEachChild(children_, [hidden](Frame& child) { child.SetParentHidden(hidden); });
}

// The children are told before this frame's OnHide, the reverse of the order in Show.
void Frame::Hide() {
    flags_ |= kFrameHidden;
    if ((flags_ & kFrameParentHidden) != 0) return;
    const bool hidden = !IsVisible();
    ForEachChild(children_, [hidden](Frame& child) { child.SetParentHidden(hidden); });
    OnHide();
}

// Passes the change on only when the effective visibility changes. A frame hidden by itself goes
// from 0x01 to 0x03 and stops there, because its children already carry the parent-hidden bit.
void Frame::SetParentHidden(const bool hidden) {
    const bool wasVisible = IsVisible();
    if (hidden) {
        flags_ |= kFrameParentHidden;
    } else {
        flags_ &= ~kFrameParentHidden;
    }
    const bool visible = IsVisible();
    if (visible == wasVisible) return;
    if (visible) {
        OnShow();
    } else {
        OnHide();
        if (tooltip_ != nullptr) tooltip_->Hide();
    }
    ForEachChild(children_, [visible](Frame& child) { child.SetParentHidden(!visible); });
}

// An equal alpha ends the walk at this frame, even if a child was given a different one; force
// carries the value through the whole subtree.
void Frame::SetAlpha(const std::uint8_t alpha, const bool force) {
    if (!force && alpha == alpha_) return;
    alpha_ = alpha;
    OnAlphaChanged();
    ForEachChild(children_, [alpha, force](Frame& child) { child.SetAlpha(alpha, force); });
}

void Frame::SetFontObject(FrameFont* const font) {
    font_.Reset(font);
    OnFontChanged(font);
}

// Only the low two flag bits reach the cache, so 0x7 asks for 0x3. Adopt takes over the reference
// that FontCache returns instead of adding one, and a null file name clears the own font.
void Frame::SetFont(const char* const fileName, const float height, const std::uint32_t flags) {
    font_ = RefPtr<FrameFont>::Adopt(fileName != nullptr ? FontCache(fileName, flags & 0x3u, height) : nullptr);
    OnFontChanged(font_.Get());
}

FrameFont* Frame::GetFont() const {
    FrameFont* const own = NearestOwn(this, &Frame::font_);
    return own != nullptr ? own : GetDefaultFrameFont();
}

void Frame::SetFontHeight(const float height) {
    if (height == fontHeight_) return;
    fontHeight_ = height;
    OnFontHeightChanged(height);
}

// Height and font are both checked on one frame before the walk moves up, so a nearer font beats a
// farther explicit height: with a font of height 12 on the parent and a set height of 20 on the
// grandparent, the result is 12.
float Frame::GetFontHeight() const {
    for (const Frame* frame = this; frame != nullptr; frame = frame->parent()) {
        if (frame->fontHeight_ > 0.0f) return frame->fontHeight_;
        // The qualifier is needed because the member of the same name hides the free function.
        if (frame->font_ != nullptr) return tessera::GetFontHeight(frame->font_.Get());
    }
    return GetDefaultFrameFontHeight();
}

void Frame::OnFontChanged(FrameFont* const font) {
    if (font_ != nullptr) return;
    ForEachChild(children_, [font](Frame& child) { child.OnFontChanged(font); });
}

void Frame::OnFontHeightChanged(const float height) {
    if (fontHeight_ > 0.0f) return;
    ForEachChild(children_, [height](Frame& child) { child.OnFontHeightChanged(height); });
}

void Frame::SetCursorModel(RefObject* const model) {
    cursorModel_.Reset(model);
    OnCursorChanged(model);
}

// Null when neither the frame nor an ancestor has one; unlike the font there is no default.
RefObject* Frame::GetCursorModel() const {
    return NearestOwn(this, &Frame::cursorModel_);
}

void Frame::OnCursorChanged(RefObject* const model) {
    if (cursorModel_ != nullptr) return;
    ForEachChild(children_, [model](Frame& child) { child.OnCursorChanged(model); });
}

// The cursor display and the tooltip layer belong to the root frame; until one is current a
// tooltip is only shown and hidden where it is.
namespace {

// Tooltips show above everything on the current root's first layer.
LayerFrame* TooltipLayer() {
    RootFrame* const root = GetCurrentRootFrameObject();
    return root != nullptr ? root->GetLayer(0, true) : nullptr;
}

void AdoptTooltip(Frame& tooltip) {
    if (LayerFrame* const layer = TooltipLayer()) layer->AdoptFrame(tooltip);
    tooltip.Show();
}

}  // namespace

// The layer must let go before the tooltip is reparented here. If no root is current or the layer
// did not adopt it, the tooltip is hidden where it is.
void Frame::TakeTooltipBack(Frame& tooltip) {
    LayerFrame* const layer = TooltipLayer();
    if (layer != nullptr && layer->IsAdopted(tooltip)) {
        layer->ReleaseFrame(tooltip);
        tooltip.SetParent(this, false, true);
    }
    tooltip.Hide();
}

void Frame::OnMouseEnter() {
    if (tooltip_ != nullptr) AdoptTooltip(*tooltip_);
}

void Frame::OnMouseLeave() {
    if (tooltip_ != nullptr) TakeTooltipBack(*tooltip_);
}

// Setting the same tooltip again must return early, or it would be closed as the old one. The
// local reference keeps the old tooltip alive while it is taken back and closed.
void Frame::SetTooltip(Frame* const tooltip) {
    if (tooltip_ == tooltip) return;
    const FramePtr old = std::move(tooltip_);
    tooltip_.Reset(tooltip);
    if (old != nullptr) {
        TakeTooltipBack(*old);
        old->Close(true);
    }
    if (tooltip == nullptr) return;
    tooltip->AddStyle(tooltip->ownStyle() | kFrameStyleMouseTransparent);
    // The mouse is already over this frame, so the new tooltip is shown now instead of waiting for
    // OnMouseEnter.
    if (GetFrameRoles().hovered == this) {
        AdoptTooltip(*tooltip);
    } else {
        tooltip->Hide();
    }
}

void Frame::RegisterHandler(const std::uint32_t code, platform::objects::EventListener* const listener,
                            const std::int32_t value) {
    platform::objects::GetSubscriptionTable().Register(this, code, value, listener);
}

// The frame field is overwritten at each firing. ForwardToParent leaves it alone, so a parent can
// still see which child fired.
int Frame::FireEvent(FrameEvent& event) {
    event.frame = this;
    return platform::objects::GetSubscriptionTable().Raise(this, event.code, &event) ? 1 : 0;
}

int Frame::ForwardToParent(FrameEvent& event) {
    return parent_ != nullptr ? parent_->OnChildEvent(event) : 0;
}

// The order matters: the name goes first, the frame is kept alive and detached, the role hooks
// run, and handlers are dropped only after the closed event. Pass detach as false when the parent
// has already given up its child list.
void Frame::Close(const bool detach) {
    FrameRoles& roles = GetFrameRoles();
    FrameRegistry::Unregister(this);
    if (roles.mouseCapture == this) roles.mouseCapture = nullptr;
    if (roles.mouseEventOverride == this) roles.mouseEventOverride = nullptr;
    // The deferred list's reference keeps the frame alive through the rest of the close.
    State().deferredReleases.emplace_back(this);
    if (tooltip_ != nullptr) {
        const FramePtr tooltip = std::move(tooltip_);
        tooltip->Close(true);
    }
    if (parent_ == nullptr) {
        RemoveParentlessFrame(*this);
    } else if (detach) {
        SetParent(nullptr, false, true);
    }
    // Each hook in this group runs before its role is cleared, so an override still finds the
    // frame in that role.
    if (roles.root == this) {
        OnLostRoot();
        roles.root = nullptr;
    }
    if (roles.hovered == this) {
        OnMouseLeave();
        roles.hovered = nullptr;
    }
    if (roles.pressed == this) {
        OnLostPressed();
        roles.pressed = nullptr;
    }
    if (roles.modal == this) {
        OnLostModal();
        roles.modal = nullptr;
    }
    // Handlers must still be registered here to receive the closed event; DropObject below removes
    // them.
    OnClose();
    FrameEvent closed(kFrameClosedEvent);
    FireEvent(closed);
    font_ = nullptr;
    cursorModel_ = nullptr;
    platform::objects::GetSubscriptionTable().DropObject(this);
    UnbindHotKey(*this);
    if (roles.focus == this) roles.focus = nullptr;
    if ((flags_ & kFrameScopeOnStack) != 0) {
        tessera::PopFocusScope(nullptr, nullptr);
        flags_ &= ~kFrameScopeOnStack;
    }
    // A closing parent takes its children down; each lets go of it.
    std::vector<FramePtr> children = std::move(children_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before child
    // hooks can look at it.
    children_.clear();
    for (const FramePtr& child : children) {
        // The child keeps its parent pointer during its own close. The SetParent call that follows
        // breaks the reference cycle and keeps the child off the parentless list, leaving it to
        // the deferred one.
        child->Close(false);
        child->SetParent(nullptr, false, false);
    }
    MarkDepthRecount();
}

void AddParentlessFrame(Frame& frame) {
    std::vector<FramePtr>& list = State().parentless;
    if (FindFrame(list, frame) == list.end()) list.emplace_back(&frame);
}

void RemoveParentlessFrame(Frame& frame) {
    std::vector<FramePtr>& list = State().parentless;
    const auto at = FindFrame(list, frame);
    if (at == list.end()) return;
    // The entry may hold the last reference: it goes after the list is consistent again.
    const FramePtr entry = std::move(*at);
    list.erase(at);
}

bool IsParentlessFrame(const Frame& frame) {
    std::vector<FramePtr>& list = State().parentless;
    return FindFrame(list, frame) != list.end();
}

std::size_t ParentlessFrameCount() {
    return State().parentless.size();
}

// Destroying a frame can queue further releases, so each batch is moved out before it is dropped
// and the loop runs until nothing new arrives.
void DrainDeferredReleases() {
    std::vector<FramePtr>& list = State().deferredReleases;
    while (!list.empty()) {
        std::vector<FramePtr> batch = std::move(list);
        list.clear();
        batch.clear();
    }
}

std::size_t DeferredReleaseCount() {
    return State().deferredReleases.size();
}

FrameRoles& GetFrameRoles() {
    return State().roles;
}

// The local reference keeps the frame valid across its close, and each pass takes that frame off
// the list. Roles and registry are reset after the drain, because destructors and closes may still
// use them.
void CloseAllFrames() {
    FrameTreeState& state = State();
    while (!state.parentless.empty()) {
        const FramePtr frame = state.parentless.front();
        frame->Close(true);
        // A frame whose close did not take it off the list (it got a parent again) is dropped.
        const auto at = FindFrame(state.parentless, *frame);
        if (at != state.parentless.end()) state.parentless.erase(at);
    }
    DrainDeferredReleases();
    state.roles = {};
    FrameRegistry::Clear();
}

}  // namespace tessera
