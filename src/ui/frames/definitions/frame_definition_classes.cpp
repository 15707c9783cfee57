/*
 * Turns a frame type index into a new, empty definition object of the matching class. One switch
 * picks the class and one template allocates it, handing on the index and class bits unchanged, so
 * types that share a class still differ in what they were built with. The caller owns the result
 * and has to test it for null before use.
 */
#include "ui/frames/definitions/frame_definition_classes.h"

#include <new>

namespace tessera {
namespace {

template <typename Class>
std::unique_ptr<FrameDefinition> Make(const int typeIndex, const std::uint32_t classFlags) {
    // The non-throwing form of new gives null when the object's storage cannot be had, and the
    // constructor is then not run.
    return std::unique_ptr<FrameDefinition>(new (std::nothrow) Class(typeIndex, classFlags));
}

}  // namespace

std::unique_ptr<FrameDefinition> MakeFrameDefinition(const int typeIndex, const std::uint32_t classFlags) {
    switch (typeIndex) {
        // Types 1 and 26 have no values beyond the frame's own, so both use the plain frame class;
        // only the index passed on tells them apart.
        case 1:
        case 26: return Make<FrameDefinition>(typeIndex, classFlags);
        case 2:
        case 3: return Make<ControlDefinition>(typeIndex, classFlags);
        case 4: return Make<ModelFrameDefinition>(typeIndex, classFlags);
        case 5: return Make<MessageFrameDefinition>(typeIndex, classFlags);
        case 6: return Make<TextFrameDefinition>(typeIndex, classFlags);
        case 7: return Make<BackdropDefinition>(typeIndex, classFlags);
        case 8: return Make<TextButtonDefinition>(typeIndex, classFlags);
        case 9: return Make<CheckBoxDefinition>(typeIndex, classFlags);
        case 10: return Make<EditBoxDefinition>(typeIndex, classFlags);
        case 11: return Make<SliderDefinition>(typeIndex, classFlags);
        case 12: return Make<ValuePairFrameDefinition>(typeIndex, classFlags);
        case 13: return Make<ScrollBarDefinition>(typeIndex, classFlags);
        case 14: return Make<CheckBoxListDefinition>(typeIndex, classFlags);
        case 15: return Make<ColouredTextDefinition>(typeIndex, classFlags);
        case 16: return Make<ListBoxDefinition>(typeIndex, classFlags);
        case 17: return Make<ValueBarDefinition>(typeIndex, classFlags);
        case 18: return Make<FileFrameDefinition>(typeIndex, classFlags);
        case 19: return Make<ModelListDefinition>(typeIndex, classFlags);
        case 20: return Make<BackdropWithButtonsDefinition>(typeIndex, classFlags);
        case 21: return Make<MenuDefinition>(typeIndex, classFlags);
        case 22: return Make<PopupMenuDefinition>(typeIndex, classFlags);
        case 23: return Make<ScrollEditDefinition>(typeIndex, classFlags);
        case 24: return Make<TextAreaDefinition>(typeIndex, classFlags);
        case 25: return Make<ValueControlDefinition>(typeIndex, classFlags);
        // An index outside the list, such as 0 or 27, gives the same null as exhausted memory.
        default: return nullptr;
    }
}

}  // namespace tessera
