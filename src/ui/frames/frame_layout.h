#pragma once
// A frame's rectangle from anchors. A layout has nine anchor points, an optional width and height
// and a scale; each anchor fixes its point at a position or ties it to a point of another layout
// with an offset. Each edge and centre is computed separately from whatever is given, and a change
// of a rectangle queues every layout anchored to it. Queued layouts wait in one pending queue,
// ordered so that a layout comes before those anchored to it, which the interface works off once
// per update (pending_layouts.h).

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/ui_rect.h"

namespace tessera {

class FrameLayout;

// 0 top-left, 1 top, 2 top-right, 3 left, 4 centre, 5 right, 6 bottom-left, 7 bottom,
// 8 bottom-right: column = point % 3 (left, centre, right), row = point / 3 (top, centre, bottom).
using FramePoint = int;
inline constexpr int kFramePointCount = 9;

// The value of a coordinate that cannot be computed. No computed coordinate takes it: a NaN from
// the arithmetic counts as unset too.
float UnsetCoordinate();
bool IsUnsetCoordinate(float value);
// Every change test of the layouts uses this tolerance.
inline constexpr float kLayoutTolerance = 1.0e-5f;

class FrameAnchor {
  public:
    virtual ~FrameAnchor() = default;
    virtual float GetX(float scale) const = 0;
    virtual float GetY(float scale) const = 0;
    virtual FrameLayout* GetRelativeTo() const { return nullptr; }
};

class AbsoluteAnchor final : public FrameAnchor {
  public:
    AbsoluteAnchor(float x, float y) : x_(x), y_(y) {}
    float GetX(float) const override { return x_; }
    float GetY(float) const override { return y_; }

  private:
    float x_;
    float y_;
};

// A point of another layout's rectangle plus an offset times the scale; measured from that
// layout's own origin when it has its own coordinate space.
class RelativeAnchor final : public FrameAnchor {
  public:
    RelativeAnchor(FrameLayout& relativeTo, FramePoint point, float xOffset, float yOffset)
        : relativeTo_(&relativeTo), point_(point), xOffset_(xOffset), yOffset_(yOffset) {}
    float GetX(float scale) const override;
    float GetY(float scale) const override;
    FrameLayout* GetRelativeTo() const override { return relativeTo_; }

  private:
    bool RelativeRect(UIRect& out) const;

    FrameLayout* relativeTo_;
    FramePoint point_;
    float xOffset_;
    float yOffset_;
};

// Corner bits of a dependant's mask.
inline constexpr std::uint32_t kCornerTopLeft = 0x01;
inline constexpr std::uint32_t kCornerTopRight = 0x02;
inline constexpr std::uint32_t kCornerBottomLeft = 0x04;
inline constexpr std::uint32_t kCornerBottomRight = 0x08;
inline constexpr std::uint32_t kAllCorners = 0x0F;

struct LayoutDependant {
    FrameLayout* layout;
    std::uint32_t cornerMask;
};

// A place in the pending queue; the keys grow from the front to the back.
struct PendingLayoutEntry {
    FrameLayout* layout;
    double key;
};

// The attempts a queued layout gets before it leaves the queue.
inline constexpr std::uint8_t kPendingLayoutAttempts = 6;

class FrameLayout {
  public:
    FrameLayout() = default;
    FrameLayout(const FrameLayout&) = delete;
    FrameLayout& operator=(const FrameLayout&) = delete;
    // Detaches first.
    virtual ~FrameLayout();

    // Queues the dependants whose corners the new rectangle moves (the old one is still stored).
    virtual void OnRectChanging(const UIRect& newRect);
    // ComputeRect, and SetRect when all four edges are known.
    virtual bool Resolve();
    virtual bool SetRect(const UIRect& rect);
    bool GetRect(UIRect& out) const;
    // A change by the tolerance or more invalidates the rectangle and queues the layout.
    virtual void SetScale(float scale);
    float GetWidth() const { return scale_ * width_; }
    float GetHeight() const { return scale_ * height_; }
    float scale() const { return scale_; }
    // Whether rectangles anchored to this layout are measured from its own origin.
    virtual bool HasOwnSpace() const { return false; }

    // Computes left, bottom, right and top in that order into out; false at the first unset one.
    bool ComputeRect(UIRect& out);
    // True when an anchor of this layout is relative to the other one, or to a layout that depends
    // on it in turn (walked without recursion, each layout once).
    bool DependsOn(const FrameLayout& other) const;
    void AddDependant(FrameLayout& layout, std::uint32_t mask);
    void RemoveDependant(const FrameLayout& layout);
    const std::vector<LayoutDependant>& dependants() const { return dependants_; }
    // Edges included; false for an invalid rectangle.
    bool ContainsPoint(float x, float y) const;
    // Ends every link with other layouts: its anchors, the anchors of its dependants to it (which
    // are queued), and its place in the pending queue.
    void Detach();
    // Deletes the anchors relative to the other layout, which drops this layout from its dependants.
    void ClearPointsRelativeTo(FrameLayout& other, bool queue);

    const FrameAnchor* Anchor(FramePoint point) const;
    bool HasAnchorRelativeTo(const FrameLayout& other) const;
    bool IsRectValid() const { return rectValid_; }
    std::uint8_t pendingAttempts() const { return pendingAttempts_; }

  private:
    friend void SetFrameAbsolutePoint(FrameLayout&, FramePoint, float, float, bool);
    friend void SetFramePoint(FrameLayout&, FramePoint, FrameLayout&, FramePoint, float, float, bool);
    friend void SetFrameAllPoints(FrameLayout&, FrameLayout&, bool);
    friend void ClearFramePoints(FrameLayout&, bool);
    friend void SetFrameWidth(FrameLayout&, float);
    friend void SetFrameHeight(FrameLayout&, float);
    friend class PendingLayoutQueue;

    enum Coordinate : int { kLeft, kTop, kRight, kBottom, kCentreX, kCentreY };
    float Compute(Coordinate coordinate);
    float AnchorValue(Coordinate coordinate) const;
    // Replaces the anchor of the slot; the old one's layout loses this dependant when no other
    // anchor still refers to it.
    void ReplaceAnchor(FramePoint point, std::unique_ptr<FrameAnchor> anchor);

    std::array<std::unique_ptr<FrameAnchor>, kFramePointCount> anchors_;
    std::uint32_t guardBits_ = 0;
    std::vector<LayoutDependant> dependants_;
    std::uint8_t pendingAttempts_ = 0;
    UIRect rect_;
    bool rectValid_ = false;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float scale_ = 1.0f;

    // The pending queue's bookkeeping.
    bool queued_ = false;
    std::list<PendingLayoutEntry>::iterator queueEntry_;
    std::uint32_t passSerial_ = 0;
    std::uint32_t passResolves_ = 0;
};

// Each of these replaces anchors; with queue set the layout is then queued.
void SetFrameAbsolutePoint(FrameLayout& layout, FramePoint point, float x, float y, bool queue);
void SetFramePoint(FrameLayout& layout, FramePoint point, FrameLayout& relativeTo, FramePoint relativePoint,
                   float xOffset, float yOffset, bool queue);
// Points 0 and 8 on points 0 and 8 of the other layout, after clearing every anchor.
void SetFrameAllPoints(FrameLayout& layout, FrameLayout& relativeTo, bool queue);
void ClearFramePoints(FrameLayout& layout, bool queue);
// The unscaled size (0: not given); the layout is queued whatever the old value.
void SetFrameWidth(FrameLayout& layout, float width);
void SetFrameHeight(FrameLayout& layout, float height);

}  // namespace tessera
