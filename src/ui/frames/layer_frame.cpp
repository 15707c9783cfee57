/*
 * Builds a frame that covers its root, lets the mouse through and holds a reference to each frame
 * it adopts. Membership is decided by the adopted_ list and not by the parent link, so adopting
 * and releasing both search that list before they touch the parent.
 */
#include "ui/frames/layer_frame.h"

#include <algorithm>

namespace tessera {

LayerFrame* LayerFrame::Create(LayoutFrame& root, const std::int32_t orderValue) {
    auto* const frame = new LayerFrame(root, orderValue);
    frame->AddRef();
    return frame;
}

LayerFrame::LayerFrame(LayoutFrame& root, const std::int32_t orderValue) : LayoutFrame(&root, 0, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
    SetFrameAllPoints(*this, root, true);
}

bool LayerFrame::IsAdopted(const Frame& frame) const {
    return std::any_of(adopted_.begin(), adopted_.end(), [&](const FramePtr& held) { return held.Get() == &frame; });
}

void LayerFrame::AdoptFrame(Frame& frame) {
    if (IsAdopted(frame)) return;
    // The reference is taken before the parent changes, so the frame stays alive through the move.
    adopted_.emplace_back(&frame);
    frame.SetParent(this, false, true);
}

void LayerFrame::ReleaseFrame(Frame& frame) {
    const auto found =
        std::find_if(adopted_.begin(), adopted_.end(), [&](const FramePtr& held) { return held.Get() == &frame; });
    if (found == adopted_.end()) return;
    // The node's reference keeps the frame alive while it is moved out.
    const FramePtr held = std::move(*found);
    adopted_.erase(found);
    frame.SetParent(nullptr, true, true);
}

void LayerFrame::Detach() {
    adopted_.clear();
    LayoutFrame::Detach();
}

}  // namespace tessera
