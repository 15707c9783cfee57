#pragma once
// The parts of composite frames: a frame of the part's class over the whole owner, made on first
// use and held by the owner.

#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

template <typename Part>
Part* PartOver(LayoutFrame& owner, platform::objects::RefPtr<Part>& slot) {
    if (slot == nullptr) {
        slot = platform::objects::RefPtr<Part>(new Part(&owner, 0, 1));
        SetFrameAllPoints(*slot, owner, true);
    }
    return slot.Get();
}

}  // namespace tessera
