/*
 * Makes a plain layout frame on the heap, with one reference already counted for the caller.
 */
#include "ui/frames/layout_frame.h"

namespace tessera {

LayoutFrame* LayoutFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                 const std::int32_t orderValue) {
    auto* const frame = new LayoutFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

}  // namespace tessera
