/*
 * Turns a layout's anchors, size and scale into four edges and keeps layouts that are anchored to
 * each other in step. The setters at the end change anchors or sizes and can queue the layout; a
 * resolve then takes each edge from an anchor, or derives it from the opposite edge, the centre
 * and the size. Before the result is stored it is compared with the old rectangle and the
 * dependants it moves are queued, so a change travels by way of the queue and not by recursion.
 * Anchors and dependant lists hold raw pointers to each other, so both sides must change together.
 */
#include "ui/frames/frame_layout.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

// The three points on each coordinate's line, in the order they are asked.
constexpr std::array<std::array<FramePoint, 3>, 6> kLinePoints{{
    {0, 3, 6},  // left
    {0, 1, 2},  // top
    {2, 5, 8},  // right
    {6, 7, 8},  // bottom
    {1, 4, 7},  // horizontal centre
    {3, 4, 5},  // vertical centre
}};

// A difference of exactly the tolerance counts as a move. A NaN on either side compares false and
// so counts as no move.
bool Moved(const float a, const float b) {
    return std::fabs(a - b) >= kLayoutTolerance;
}

}  // namespace

float UnsetCoordinate() {
    return std::numeric_limits<float>::quiet_NaN();
}

// NaN is unequal even to itself, so a comparison with UnsetCoordinate() would not find it.
bool IsUnsetCoordinate(const float value) {
    return std::isnan(value);
}

// Fails while the target has no valid rectangle, which makes the anchor's coordinates unset. For a
// target with its own space only the size is kept: edges 0.3 to 0.7 across become 0 to 0.4.
bool RelativeAnchor::RelativeRect(UIRect& out) const {
    if (!relativeTo_->GetRect(out)) return false;
    if (relativeTo_->HasOwnSpace()) out = UIRect{0.0f, 0.0f, out.Height(), out.Width()};
    return true;
}

// Picks the edge or middle from the point's column, then adds the scaled offset. Point 5 (column
// 2) on a target whose right edge is 0.6, with offset 0.01 and scale 2, gives 0.62. An
// out-of-range point is unset, and this is the one place it is caught, since SetFramePoint does
// not check relativePoint.
float RelativeAnchor::GetX(const float scale) const {
    UIRect rect;
    if (point_ < 0 || point_ >= kFramePointCount || !RelativeRect(rect)) return UnsetCoordinate();
    const int column = point_ % 3;
    const float x = column == 0 ? rect.left : column == 1 ? 0.5f * (rect.left + rect.right) : rect.right;
    return x + xOffset_ * scale;
}

float RelativeAnchor::GetY(const float scale) const {
    UIRect rect;
    if (point_ < 0 || point_ >= kFramePointCount || !RelativeRect(rect)) return UnsetCoordinate();
    const int row = point_ / 3;
    const float y = row == 0 ? rect.top : row == 1 ? 0.5f * (rect.top + rect.bottom) : rect.bottom;
    return y + yOffset_ * scale;
}

FrameLayout::~FrameLayout() {
    Detach();
}

// Null for an empty slot as well as for a point out of range.
const FrameAnchor* FrameLayout::Anchor(const FramePoint point) const {
    if (point < 0 || point >= kFramePointCount) return nullptr;
    return anchors_[static_cast<std::size_t>(point)].get();
}

bool FrameLayout::HasAnchorRelativeTo(const FrameLayout& other) const {
    for (const std::unique_ptr<FrameAnchor>& anchor : anchors_) {
        if (anchor != nullptr && anchor->GetRelativeTo() == &other) return true;
    }
    return false;
}

// The first anchor on the line that yields a value wins, and later ones are ignored. With points 0
// and 6 anchored at different x, left is the x of point 0. An anchor whose target has no rectangle
// yet is passed over and does not end the search.
float FrameLayout::AnchorValue(const Coordinate coordinate) const {
    const bool horizontal = coordinate == kLeft || coordinate == kRight || coordinate == kCentreX;
    for (const FramePoint point : kLinePoints[coordinate]) {
        const FrameAnchor* const anchor = anchors_[static_cast<std::size_t>(point)].get();
        if (anchor == nullptr) continue;
        const float value = horizontal ? anchor->GetX(scale_) : anchor->GetY(scale_);
        if (!IsUnsetCoordinate(value)) return value;
    }
    return UnsetCoordinate();
}

// Anchors take precedence over anything derived. Otherwise the value comes from the other two
// coordinates of the same axis, which are computed recursively; the guard bits limit the depth, as
// each coordinate can be in progress once.
float FrameLayout::Compute(const Coordinate coordinate) {
    const std::uint32_t bit = 1u << coordinate;
    // A coordinate asked for while it is being computed (the edge needs the centre, the centre the
    // edge) is unset for the inner request.
    if ((guardBits_ & bit) != 0) return UnsetCoordinate();
    guardBits_ |= bit;
    float value = AnchorValue(coordinate);
    if (IsUnsetCoordinate(value)) {
        const bool horizontal = coordinate == kLeft || coordinate == kRight || coordinate == kCentreX;
        const float size = horizontal ? GetWidth() : GetHeight();
        const Coordinate centre = horizontal ? kCentreX : kCentreY;
        if (coordinate == kCentreX || coordinate == kCentreY) {
            const float low = Compute(horizontal ? kLeft : kBottom);
            const float high = Compute(horizontal ? kRight : kTop);
            // Both edges known: the size plays no part. One edge alone needs a size that is not 0,
            // as 0 means not given.
            if (!IsUnsetCoordinate(low) && !IsUnsetCoordinate(high)) {
                value = 0.5f * (low + high);
            } else if (!IsUnsetCoordinate(low) && size != 0.0f) {
                value = low + 0.5f * size;
            } else if (!IsUnsetCoordinate(high) && size != 0.0f) {
                value = high - 0.5f * size;
            }
        } else {
            // The y axis grows upwards, so bottom is a low edge like left and lies below its
            // opposite by the size; hence the negative sign.
            const bool low = coordinate == kLeft || coordinate == kBottom;
            const Coordinate opposite = coordinate == kLeft    ? kRight
                                        : coordinate == kRight ? kLeft
                                        : coordinate == kTop   ? kBottom
                                                               : kTop;
            const float signedSize = low ? -size : size;
            const float other = Compute(opposite);
            const float middle = Compute(centre);
            // This branch also serves an edge with a size. With right at 0.6 and width 0.2, the
            // request for left first gets the centre as 0.6 - 0.1 = 0.5, then left as 2 * 0.5 -
            // 0.6 = 0.4.
            if (!IsUnsetCoordinate(middle) && !IsUnsetCoordinate(other)) {
                value = 2.0f * middle - other;
            } else if (IsUnsetCoordinate(middle) && !IsUnsetCoordinate(other) && signedSize != 0.0f) {
                value = other + signedSize;
            } else if (!IsUnsetCoordinate(middle) && signedSize != 0.0f) {
                value = middle + 0.5f * signedSize;
            }
        }
    }
    // Cleared by the call that set it, after all nested requests. A bit left set would make the
    // coordinate unset in every later resolve.
    guardBits_ &= ~bit;
    return value;
}

// On failure out is partly written, so the caller must not use it.
bool FrameLayout::ComputeRect(UIRect& out) {
    out.left = Compute(kLeft);
    if (IsUnsetCoordinate(out.left)) return false;
    out.bottom = Compute(kBottom);
    if (IsUnsetCoordinate(out.bottom)) return false;
    out.right = Compute(kRight);
    if (IsUnsetCoordinate(out.right)) return false;
    out.top = Compute(kTop);
    return !IsUnsetCoordinate(out.top);
}

// A failed computation leaves the stored rectangle and its validity as they were, because the
// edges go into a local first.
bool FrameLayout::Resolve() {
    UIRect rect;
    if (!ComputeRect(rect)) return false;
    return SetRect(rect);
}

// The hook must run before the store, since it compares the new rectangle with rect_; the other
// way round nothing would seem to move. The flag is read again at the end because an override of
// the hook may invalidate the layout, for example through SetScale.
bool FrameLayout::SetRect(const UIRect& rect) {
    rectValid_ = true;
    OnRectChanging(rect);
    rect_ = rect;
    return rectValid_;
}

bool FrameLayout::GetRect(UIRect& out) const {
    if (!rectValid_) return false;
    out = rect_;
    return true;
}

void FrameLayout::OnRectChanging(const UIRect& newRect) {
    std::uint32_t changed = 0;
    if (Moved(newRect.top, rect_.top)) changed |= kCornerTopLeft | kCornerTopRight;
    if (Moved(newRect.left, rect_.left)) changed |= kCornerTopLeft | kCornerBottomLeft;
    if (Moved(newRect.right, rect_.right)) changed |= kCornerTopRight | kCornerBottomRight;
    if (Moved(newRect.bottom, rect_.bottom)) changed |= kCornerBottomLeft | kCornerBottomRight;
    // The size bits lie outside kAllCorners, so a dependant registered with just corner bits does
    // not react to them.
    if (Moved(newRect.Width(), rect_.Width())) changed |= 0x10;
    if (Moved(newRect.Height(), rect_.Height())) changed |= 0x20;
    // A stored rectangle without width or height counts as moved at every corner, even if the new
    // one is equal to it.
    if (rect_.Width() == 0.0f || rect_.Height() == 0.0f) changed |= kAllCorners;
    if (changed == 0) return;
    // Queueing never changes a dependant list, so the walk may use the list itself.
    for (const LayoutDependant& dependant : dependants_) {
        if ((dependant.cornerMask & changed) != 0) QueueFrameLayout(*dependant.layout, false);
    }
}

// A smaller change is dropped and scale_ stays, so a run of tiny steps is measured against the
// same old value until it reaches the tolerance. Until the next successful resolve, anchors
// relative to this layout give unset.
void FrameLayout::SetScale(const float scale) {
    if (!Moved(scale, scale_)) return;
    rectValid_ = false;
    scale_ = scale;
    QueueFrameLayout(*this, false);
}

bool FrameLayout::DependsOn(const FrameLayout& other) const {
    // Anchor targets are walked with an explicit stack: chains can be long and cycles are allowed.
    std::vector<const FrameLayout*> stack{this};
    std::unordered_set<const FrameLayout*> seen{this};
    while (!stack.empty()) {
        const FrameLayout* const layout = stack.back();
        stack.pop_back();
        for (const std::unique_ptr<FrameAnchor>& anchor : layout->anchors_) {
            const FrameLayout* const target = anchor != nullptr ? anchor->GetRelativeTo() : nullptr;
            if (target == nullptr) continue;
            // Compared before the seen check, so a layout that is anchored to itself, directly or
            // through a cycle, is found to depend on itself.
            if (target == &other) return true;
            if (seen.insert(target).second) stack.push_back(target);
        }
    }
    return false;
}

// Keeps one entry per dependant however many anchors it has here, merging the masks.
// RemoveDependant relies on this: it erases the first match and stops.
void FrameLayout::AddDependant(FrameLayout& layout, const std::uint32_t mask) {
    for (LayoutDependant& dependant : dependants_) {
        if (dependant.layout == &layout) {
            dependant.cornerMask |= mask;
            return;
        }
    }
    dependants_.push_back({&layout, mask});
}

void FrameLayout::RemoveDependant(const FrameLayout& layout) {
    for (auto it = dependants_.begin(); it != dependants_.end(); ++it) {
        if (it->layout == &layout) {
            dependants_.erase(it);
            return;
        }
    }
}

bool FrameLayout::ContainsPoint(const float x, const float y) const {
    return rectValid_ && rect_.left <= x && x <= rect_.right && rect_.bottom <= y && y <= rect_.top;
}

// The new anchor is in its slot before the old target is examined, so a replacement on the same
// target keeps the registration. The point must be in range; callers check it.
void FrameLayout::ReplaceAnchor(const FramePoint point, std::unique_ptr<FrameAnchor> anchor) {
    std::unique_ptr<FrameAnchor> old = std::move(anchors_[static_cast<std::size_t>(point)]);
    anchors_[static_cast<std::size_t>(point)] = std::move(anchor);
    FrameLayout* const oldTarget = old != nullptr ? old->GetRelativeTo() : nullptr;
    // A target that another anchor still uses keeps this dependant, or its going away would leave
    // that anchor pointing at nothing.
    if (oldTarget != nullptr && !HasAnchorRelativeTo(*oldTarget)) oldTarget->RemoveDependant(*this);
}

void FrameLayout::ClearPointsRelativeTo(FrameLayout& other, const bool queue) {
    // The other layout forgets this dependant too: a stale entry would outlive this layout.
    other.RemoveDependant(*this);
    bool cleared = false;
    for (std::unique_ptr<FrameAnchor>& anchor : anchors_) {
        if (anchor != nullptr && anchor->GetRelativeTo() == &other) {
            anchor.reset();
            cleared = true;
        }
    }
    if (cleared && queue) QueueFrameLayout(*this, false);
}

// The order matters. Clearing the own anchors first also takes a self-anchored layout out of its
// own list. The list is then moved out, because ClearPointsRelativeTo calls back into
// RemoveDependant, which would otherwise erase from the vector being walked. Leaving the queue
// comes last, so that no entry is left pointing at a destroyed layout.
void FrameLayout::Detach() {
    ClearFramePoints(*this, false);
    std::vector<LayoutDependant> dependants = std::move(dependants_);
    dependants_.clear();
    for (const LayoutDependant& dependant : dependants) dependant.layout->ClearPointsRelativeTo(*this, true);
    RemovePendingLayout(*this);
}

void SetFrameAbsolutePoint(FrameLayout& layout, const FramePoint point, const float x, const float y,
                           const bool queue) {
    if (point < 0 || point >= kFramePointCount) return;
    layout.ReplaceAnchor(point, std::make_unique<AbsoluteAnchor>(x, y));
    if (queue) QueueFrameLayout(layout, false);
}

// The target must be registered along with the anchor: without the entry its moves would not queue
// this layout, and its destruction would leave the anchor dangling.
void SetFramePoint(FrameLayout& layout, const FramePoint point, FrameLayout& relativeTo,
                   const FramePoint relativePoint, const float xOffset, const float yOffset, const bool queue) {
    if (point < 0 || point >= kFramePointCount) return;
    layout.ReplaceAnchor(point, std::make_unique<RelativeAnchor>(relativeTo, relativePoint, xOffset, yOffset));
    relativeTo.AddDependant(layout, kAllCorners);
    if (queue) QueueFrameLayout(layout, false);
}

void SetFrameAllPoints(FrameLayout& layout, FrameLayout& relativeTo, const bool queue) {
    ClearFramePoints(layout, false);
    // Written straight into the slots, which the clear has just emptied, so there is no old target
    // to release. One registration covers both anchors.
    layout.anchors_[0] = std::make_unique<RelativeAnchor>(relativeTo, 0, 0.0f, 0.0f);
    layout.anchors_[8] = std::make_unique<RelativeAnchor>(relativeTo, 8, 0.0f, 0.0f);
    relativeTo.AddDependant(layout, kAllCorners);
    if (queue) QueueFrameLayout(layout, false);
}

// Goes through ReplaceAnchor so that each target drops this layout along with its last anchor.
// Width, height and the stored rectangle stay.
void ClearFramePoints(FrameLayout& layout, const bool queue) {
    for (FramePoint point = 0; point < kFramePointCount; ++point) layout.ReplaceAnchor(point, nullptr);
    if (queue) QueueFrameLayout(layout, false);
}

// The stored rectangle stays valid with its old size until the queued resolve succeeds.
void SetFrameWidth(FrameLayout& layout, const float width) {
    layout.width_ = width;
    QueueFrameLayout(layout, false);
}

void SetFrameHeight(FrameLayout& layout, const float height) {
    layout.height_ = height;
    QueueFrameLayout(layout, false);
}

}  // namespace tessera
