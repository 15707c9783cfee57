/*
 * Hands out the parts of composite frames through PartOver, giving each part its own reference
 * slot, and ignores a button whose index is neither 0 nor 1.
 */
#include "ui/frames/composite_frames.h"

#include "ui/frames/frame_parts.h"

namespace tessera {

BackdropFrame* BackdropWithButtonsFrame::GetBackdropPart() {
    return PartOver(*this, backdrop_);
}

void BackdropWithButtonsFrame::SetButton(const int index, LayoutFrame* const button) {
    if (index >= 0 && index < 2) buttons_[index].Reset(button);
}

ScrollBarFrame* ScrollEditFrame::GetScrollBarPart() {
    return PartOver(*this, scrollBar_);
}

EditBoxFrame* ScrollEditFrame::GetEditBoxPart() {
    return PartOver(*this, editBox_);
}

}  // namespace tessera
