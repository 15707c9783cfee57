/*
 * Maps a definition's type index to a function that allocates the matching frame class.
 * DefaultFrameCreator builds nothing itself: it answers an instantiation of Make, which the caller
 * then runs with the parent, identifier and order. InstantiateFrameDefinition turns to it last,
 * when no creator was set or registered and the program's callback made no frame.
 */
#include "ui/frames/frame_creators.h"

#include <new>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/coloured_text_frame.h"
#include "ui/frames/composite_frames.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/list_frames.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/model_list_frame.h"
#include "ui/frames/scroll_bar_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_button_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frames/value_bar_frame.h"
#include "ui/frames/value_control_frame.h"
#include "ui/frames/value_pair_frame.h"

namespace tessera {
namespace {

// Creators hand frames over as the frame base, whatever their class.
template <typename FrameClass>
void* Make(void* const parent, const std::int32_t identifier, const std::int32_t order) {
    // The parent must have been passed as a Frame pointer, since a void pointer can only be cast
    // back to the type it came from. Failed allocation gives null instead of an exception.
    auto* const frame = new (std::nothrow) FrameClass(static_cast<Frame*>(parent), identifier, order);
    if (frame == nullptr) return nullptr;
    frame->AddRef();
    // The cast to Frame comes before the conversion to void because the caller casts back to
    // Frame. With several base classes, the address of the derived object may differ.
    return static_cast<Frame*>(frame);
}

}  // namespace

// The case numbers must match the definitions' TypeIndex values.
FrameCreator DefaultFrameCreator(const int typeIndex) {
    switch (typeIndex) {
        case 1: return Make<LayoutFrame>;
        case 2: return Make<ControlFrame>;
        case 3: return Make<ButtonFrame>;
        case 4: return Make<ModelFrame>;
        case 5: return Make<MessageFrame>;
        case 6: return Make<TextFrame>;
        case 7: return Make<BackdropFrame>;
        case 8: return Make<TextButtonFrame>;
        case 9: return Make<CheckBoxFrame>;
        case 10: return Make<EditBoxFrame>;
        case 11: return Make<SliderFrame>;
        case 12: return Make<ValuePairFrame>;
        case 13: return Make<ScrollBarFrame>;
        case 14: return Make<CheckBoxListFrame>;
        case 15: return Make<ColouredTextFrame>;
        case 16: return Make<ListBoxFrame>;
        case 17: return Make<ValueBarFrame>;
        case 18: return Make<FileFrame>;
        case 19: return Make<ModelListFrame>;
        case 20: return Make<BackdropWithButtonsFrame>;
        case 21: return Make<MenuFrame>;
        case 22: return Make<PopupMenuFrame>;
        case 23: return Make<ScrollEditFrame>;
        case 24: return Make<TextAreaFrame>;
        case 25: return Make<ValueControlFrame>;
        // The host of layered objects: a plain layout frame until layered objects are made from
        // definitions.
        case 26: return Make<LayoutFrame>;
        default: return nullptr;
    }
}

}  // namespace tessera
