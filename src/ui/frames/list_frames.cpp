/*
 * Part getters of the list controls: each hands its control and the member that holds the part to
 * PartOver and returns the result.
 */
#include "ui/frames/list_frames.h"

#include "ui/frames/frame_parts.h"

namespace tessera {

ScrollBarFrame* ListBoxFrame::GetScrollBarPart() {
    return PartOver(*this, scrollBar_);
}

TextButtonFrame* PopupMenuFrame::GetTextButtonPart() {
    return PartOver(*this, textButton_);
}

ButtonFrame* PopupMenuFrame::GetButtonPart() {
    return PartOver(*this, button_);
}

MenuFrame* PopupMenuFrame::GetMenuPart() {
    return PartOver(*this, menu_);
}

}  // namespace tessera
