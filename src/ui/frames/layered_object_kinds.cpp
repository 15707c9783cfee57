/*
 * Chooses a default factory for each plain layered kind by its type number and copies a
 * definition's kind-specific slots into an object. ApplyLayeredObjectKind switches on the
 * definition's type, checks the object's real class with a dynamic_cast and hands the work to
 * ApplyStates, ApplyTextStyle or the object's own setters. Image and text slots first become items
 * of the object, and the object then keeps a reference to each under its state or label index. An
 * empty slot leaves its place in the object untouched.
 */
#include "ui/frames/layered_object_kinds.h"

#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/frame_apply.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// A LayeredObject has two bases, Frame and FrameLayout, so a void pointer keeps its meaning only
// if both sides agree on the type. The parent comes in as a Frame and the result goes out through
// a Frame cast; whoever receives it must cast back to Frame first.
template <typename T>
void* Create(void* const parent, const std::int32_t identifier, const std::int32_t order) {
    auto* const object = new T(static_cast<Frame*>(parent), identifier, order);
    object->AddRef();
    return static_cast<Frame*>(object);
}

// Four numbers kept third, first, fourth, second, back in the order they were written.
std::array<float, 4> AsWritten(const float* const kept) {
    // Written 1 2 3 4 is kept as 3 1 4 2; reading indexes 1, 3, 0, 2 gives 1 2 3 4 again.
    return {kept[1], kept[3], kept[0], kept[2]};
}

RefPtr<LayerTexture> SlotTexture(const ObjectDefinition& definition, const ImageLayerRef& element,
                                 LayeredObject& object, const std::int32_t context) {
    if (!element) return nullptr;
    return RefPtr<LayerTexture>::Adopt(CreateLayerTexture(definition, *element, object, context));
}

// A type 29 definition passes 3 here, so a fourth image slot is not read for it; type 30 passes 4,
// the full size of the object's state array.
void ApplyStates(const ObjectDefinition& definition, LayeredStateObject& object, const std::int32_t context,
                 const int imageCount) {
    const ObjectClassSlots& slots = definition.slots;
    object.SetOffset(slots.stateOffset);
    for (int state = 0; state < imageCount; ++state) {
        if (const RefPtr<LayerTexture> texture =
                SlotTexture(definition, slots.stateImages[state], object, context)) {
            // The object takes a reference of its own, so the texture stays held after this local
            // pointer goes.
            object.SetStateTexture(*texture, state);
        }
    }
    for (int index = 0; index < static_cast<int>(slots.stateLabels.size()); ++index) {
        if (!slots.stateLabels[index]) continue;
        const RefPtr<LayerText> text =
            RefPtr<LayerText>::Adopt(CreateLayerText(definition, *slots.stateLabels[index], object, context));
        // SetLabel checks the index against the object's three labels, so a longer slot list
        // cannot write past them.
        object.SetLabel(*text, index);
    }
}

void ApplyTextStyle(const ObjectDefinition& definition, LayeredTextStyleObject& object) {
    const ObjectClassSlots& slots = definition.slots;
    object.numbers = AsWritten(slots.styleNumbers);
    object.fontFile = slots.styleFont.empty() ? std::string() : HookedFileName(definition, slots.styleFont);
    object.fontSize = slots.styleFontSize;
    // Zero counts as not given and leaves the value the object already has.
    if (slots.styleSetting != 0) object.setting = slots.styleSetting;
    // One component is enough: 0.01 0 sets both colour and offset, while 0 0 leaves both as they
    // were, even if a colour was written.
    if (slots.styleShadowOffset[0] != 0.0f || slots.styleShadowOffset[1] != 0.0f) {
        object.shadowColour = slots.styleColour;
        object.shadowOffset = {slots.styleShadowOffset[0], slots.styleShadowOffset[1]};
    }
    object.justify = slots.styleJustify;
}

}  // namespace

void LayeredStateObject::SetStateTexture(LayerTexture& texture, const int state) {
    if (state >= 0 && state < kStateCount) stateTextures_[state] = RefPtr<LayerTexture>(&texture);
}

void LayeredStateObject::SetLabel(LayerText& text, const int index) {
    if (index >= 0 && index < static_cast<int>(labels_.size())) labels_[index] = RefPtr<LayerText>(&text);
}

// The numbers match the cases of ApplyLayeredObjectKind, so a new kind needs an entry in both; 27
// adds no slots there.
FrameCreator DefaultLayeredObjectCreator(const int typeIndex) {
    switch (typeIndex) {
        case 27:
            return &Create<LayeredObject>;
        case 28:
            return &Create<LayeredValueObject>;
        case 29:
            return &Create<LayeredStateObject>;
        case 30:
            return &Create<LayeredFourStateObject>;
        case 31:
            return &Create<LayeredSingleTextureObject>;
        default:
            return nullptr;
    }
}

// An object a registered creator made of another kind than its definition keeps only what every
// layered object takes.
void ApplyLayeredObjectKind(const ObjectDefinition& definition, LayeredObject& object,
                            const std::int32_t context) {
    const ObjectClassSlots& slots = definition.slots;
    switch (definition.TypeIndex()) {
        case 28:
            if (auto* const value = dynamic_cast<LayeredValueObject*>(&object)) {
                // A pair of 0 0 is skipped, but 0 5 sets both numbers. The range below is copied
                // in either case.
                if (slots.values[0] != 0 || slots.values[1] != 0)
                    value->SetValues(slots.values[0], slots.values[1]);
                const std::array<float, 4> range = AsWritten(slots.range);
                value->SetRange(range.data());
            }
            break;
        case 29:
            // A four-state object passes this cast too, as it derives from the state object, and
            // then gets three images.
            if (auto* const states = dynamic_cast<LayeredStateObject*>(&object))
                ApplyStates(definition, *states, context, 3);
            break;
        case 30:
            // A three-state object fails this cast, so it gets neither images nor labels from a
            // type 30 definition.
            if (auto* const states = dynamic_cast<LayeredFourStateObject*>(&object)) {
                ApplyStates(definition, *states, context, 4);
                states->fourStates = slots.fourStates;
            }
            break;
        case 31:
            if (auto* const single = dynamic_cast<LayeredSingleTextureObject*>(&object)) {
                if (const RefPtr<LayerTexture> texture =
                        SlotTexture(definition, slots.singleImage, object, context)) {
                    single->SetTexture(*texture, 2);
                }
            }
            break;
        case 32:
            if (auto* const style = dynamic_cast<LayeredTextStyleObject*>(&object))
                ApplyTextStyle(definition, *style);
            break;
        default:
            break;
    }
}

}  // namespace tessera
