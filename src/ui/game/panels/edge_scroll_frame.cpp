/*
 * Turns the mouse's last position into a set of edge bits and tells the target when that set
 * changes. PreDraw feeds the position to Track on each draw, Track compares the new bits with
 * those in force, and Send delivers the event; without a target nothing is sent.
 */
#include "ui/game/panels/edge_scroll_frame.h"

#include "ui/frames/frame_input.h"

namespace tessera {

EdgeScrollFrame::EdgeScrollFrame(Frame* const parent) : LayeredObject(parent, 0, 0) {
    SetOwnStyle(ownStyle() | kFrameStyleMouseTransparent);
}

void EdgeScrollFrame::Start(platform::objects::EventListener* const target) {
    // Null keeps the target already held, so a stopped frame can be resumed with Start(nullptr).
    if (target != nullptr) target_ = target;
    following_ = target_ != nullptr;
}

void EdgeScrollFrame::Stop() {
    following_ = false;
    if (edgeBits_ == 0) return;
    const std::uint32_t old = edgeBits_;
    // Cleared before sending, so a listener that reads edgeBits() sees the new state.
    edgeBits_ = 0;
    Send(old, false);
}

void EdgeScrollFrame::Track(const float x, const float y) {
    if (!following_) return;
    UIRect rect;
    if (!GetRect(rect)) return;
    const float fx = x - rect.left;
    const float fy = y - rect.bottom;
    std::uint32_t bits = 0;
    if (fx <= kMarginX) bits |= kLeft;
    // At a width of 0.8 the right edge counts from about x 0.796.
    if (fx >= rect.Width() - kMarginX) bits |= kRight;
    if (fy <= kMarginY) bits |= kBottom;
    if (fy >= rect.Height() - kMarginY) bits |= kTop;
    if (bits == edgeBits_) return;
    const std::uint32_t old = edgeBits_;
    edgeBits_ = bits;
    if (old != 0) Send(old, false);
    Send(bits, bits != 0);
}

void EdgeScrollFrame::Send(const std::uint32_t bits, const bool on) {
    if (target_ == nullptr) return;
    platform::objects::Event edge(bits, on ? 1 : 0);
    target_->OnEvent(0, &edge);
}

bool EdgeScrollFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    const FrameMouseEvent& last = GetLastMouseMove();
    // No move yet: the mouse is nowhere on the screen.
    if (last.code == kMouseMoveEvent) Track(last.x, last.y);
    return LayeredObject::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
