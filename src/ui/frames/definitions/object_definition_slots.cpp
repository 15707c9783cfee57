// The attributes of layered-object definitions besides their state blocks: size, anchors, alpha,
// insets, the backdrop style, the top image, and the values of the object kinds.

#include "platform/support/text.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_values.h"
#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

// Four numbers as written, kept in the order the slot uses.
bool ReadFour(TokenReader& reader, float* const out, const int (&order)[4]) {
    // The numbers wait in a local array, so a missing number or comma leaves the slot unchanged.
    // Entry i of the order is the index of the written number that goes to out[i].
    float values[4];
    if (!reader.ExpectNumbers(values, 4) || !reader.ExpectChar(',')) return false;
    for (int i = 0; i < 4; ++i) out[i] = values[order[i]];
    return true;
}
// Written 1 2 3 4 is kept as 3 1 4 2 with this order, and as 3 2 4 1 with the next one. The two
// differ in their second and fourth places, so they cannot stand in for each other.
constexpr int kThirdFirstFourthSecond[4] = {2, 0, 3, 1};
constexpr int kThirdSecondFourthFirst[4] = {2, 1, 3, 0};

// A pair keeps its written order, so it needs no reordering step and is read straight into the
// slot.
bool ReadPair(TokenReader& reader, float* const out) {
    return reader.ExpectNumbers(out, 2) && reader.ExpectChar(',');
}

// An anchor whose points are not known is refused before it is stored, so allPoints is cleared
// only by an anchor that really joins the list.
bool ReadAnchorOf(TokenReader& reader, ObjectDefinition& object) {
    DefinitionAnchor anchor;
    bool pointsKnown = false;
    if (!ReadDefinitionAnchor(reader, anchor, pointsKnown) || !pointsKnown) return false;
    object.anchors.push_back(std::move(anchor));
    object.allPoints = false;
    return true;
}

// An unknown name leaves backdropStyle as it was: null in a fresh definition, or the style set
// earlier or taken from a base. Only a missing string or comma makes the attribute fail.
bool ReadBackdropStyleName(TokenReader& reader, ObjectDefinition& object) {
    std::string name;
    if (!reader.ExpectString(name) || !reader.ExpectChar(',')) return false;
    if (BackdropStyleRef style = FindBackdropStyle(name)) {
        object.backdropStyle = std::move(style);
    } else {
        // The attribute still holds: the object simply has no style.
        reader.Report("backdrop style \"%s\" not registered", name.c_str());
    }
    return true;
}

// An inline element goes into its slot only when it was read whole.
template <typename Ref, typename Parse>
bool ReadInlineSlot(TokenReader& reader, Ref& slot, Parse parse, const bool failOnError) {
    // The parser can return an element and still have reported something inside it, so both are
    // checked. In either failure the slot keeps its former content; failOnError decides whether
    // the caller sees false, or a further report and true.
    const int reportsBefore = reader.ReportCount();
    Ref element = parse(reader);
    if (element && reader.ReportCount() == reportsBefore) {
        slot = std::move(element);
        return true;
    }
    if (!failOnError) reader.Report("%s: the element was not read", reader.Text().c_str());
    return !failOnError;
}

bool ReadStyleFont(TokenReader& reader, ObjectClassSlots& slots) {
    std::string file;
    float size = 0.0f;
    if (!reader.ExpectString(file) || !reader.ExpectChar(',') || !reader.ExpectNumberComma(size))
        return false;
    // Both values are stored only after the whole attribute was read. An empty name then keeps the
    // former font, yet the size still changes: "", 0.5 sets just the size to 0.5.
    if (file.empty()) {
        reader.Report("an empty font name keeps \"%s\"", slots.styleFont.c_str());
    } else {
        slots.styleFont = std::move(file);
    }
    slots.styleFontSize = size;
    return true;
}

bool ReadStyleJustify(TokenReader& reader, ObjectClassSlots& slots) {
    const int token = reader.Next();
    switch (token) {
        case kTokJustifyLeft:
            slots.styleJustify = 1;
            break;
        case kTokJustifyCentre:
            slots.styleJustify = 2;
            break;
        case kTokJustifyRight:
            slots.styleJustify = 4;
            break;
        // An unknown word is consumed, reported and stored as 0. The result depends on the comma
        // alone, so the definition can go on.
        default:
            reader.Report("%s is no horizontal justification", reader.Text().c_str());
            slots.styleJustify = 0;
            break;
    }
    return reader.ExpectChar(',');
}

bool ReadStyleColour(TokenReader& reader, ObjectClassSlots& slots) {
    DefinitionColour colour;
    if (!ReadDefinitionColour(reader, colour)) return false;
    // Packed with alpha in the top byte, then red, green and blue. Written 1 0 0 gives 0xFFFF0000,
    // a colour without alpha counting as opaque.
    slots.styleColour = ColourChannelByte(colour.alpha) << 24 | ColourChannelByte(colour.red) << 16 |
                        ColourChannelByte(colour.green) << 8 | ColourChannelByte(colour.blue);
    return true;
}

// Nothing here checks the object's kind, so a slot can be filled on any ObjectDefinition. False
// means a failed read or a keyword that is not handled here.
bool ReadClassAttribute(const int keyword, TokenReader& reader, ObjectClassSlots& slots) {
    switch (keyword) {
        case kTokValuePair: {
            // Both integers go into locals first, so a pair that fails halfway does not replace
            // the stored one.
            const std::int32_t a = reader.ExpectInteger();
            const std::int32_t b = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            slots.values[0] = a;
            slots.values[1] = b;
            return true;
        }
        case kTokValueRange:
            return ReadFour(reader, slots.range, kThirdFirstFourthSecond);
        case kTokStateOffset:
            return ReadPair(reader, slots.stateOffset);
        case kTokFourStates:
            slots.fourStates = true;
            return reader.ExpectChar(',');
        case kTokSingleImage:
            return ReadInlineSlot(reader, slots.singleImage, ParseImageLayer, true);
        case kTokStyleNumbers:
            return ReadFour(reader, slots.styleNumbers, kThirdFirstFourthSecond);
        case kTokStyleFont:
            return ReadStyleFont(reader, slots);
        case kTokStyleSetting: {
            const std::int32_t value = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            slots.styleSetting = value;
            return true;
        }
        case kTokStyleColour:
            return ReadStyleColour(reader, slots);
        case kTokStyleShadowOffset:
            return ReadPair(reader, slots.styleShadowOffset);
        case kTokStyleJustify:
            return ReadStyleJustify(reader, slots);
        default:
            break;
    }
    // The keyword's distance from kTokNormalImage is the slot index. This relies on the four image
    // tokens being consecutive and directly before kTokSingleImage; a token put between them would
    // shift the slots or run past the array. The label tokens below depend on their order in the
    // same way.
    if (keyword >= kTokNormalImage && keyword < kTokSingleImage) {
        return ReadInlineSlot(reader, slots.stateImages[keyword - kTokNormalImage], ParseImageLayer, true);
    }
    if (keyword >= kTokNormalLabel && keyword <= kTokDisabledLabel) {
        // A label that does not read is reported; the definition goes on without it.
        return ReadInlineSlot(reader, slots.stateLabels[keyword - kTokNormalLabel], ParseTextLayer, false);
    }
    return false;
}

}  // namespace

bool ReadObjectAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition,
                         DefinitionTable*) {
    auto* const object = dynamic_cast<ObjectDefinition*>(&definition);
    if (object == nullptr) return false;
    switch (keyword) {
        case kTokAllPoints:
            // The order in the text matters: AllPoints after a size or an anchor holds, while a
            // Width, Height or Anchor that follows clears it again.
            object->allPoints = true;
            return reader.ExpectChar(',');
        case kTokDecorateFileNames:
            object->decorateFileNames = true;
            return reader.ExpectChar(',');
        case kTokWidth:
        case kTokHeight: {
            float value = 0.0f;
            if (!reader.ExpectNumberComma(value)) return false;
            (keyword == kTokWidth ? object->width : object->height) = value;
            // Cleared for a written 0 as well, which is what WriteBody relies on when it writes a
            // zero width.
            object->allPoints = false;
            return true;
        }
        case kTokAlpha: {
            const std::int32_t alpha = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            // Clamped before masking, since the mask alone would turn 300 into 44. A negative
            // number keeps its low byte, so -1 becomes 255.
            object->alpha = alpha > 255 ? 255u : static_cast<std::uint32_t>(alpha) & 0xFFu;
            return true;
        }
        case kTokAnchor:
            return ReadAnchorOf(reader, *object);
        case kTokInsets:
            return ReadFour(reader, object->insets, kThirdSecondFourthFirst);
        case kTokUseBackdropStyle:
            return ReadBackdropStyleName(reader, *object);
        case kTokAddBackdropStyle: {
            // A style that was parsed with reports is dropped and the earlier one stays, but the
            // attribute still succeeds; only a null style fails.
            const int reportsBefore = reader.ReportCount();
            BackdropStyleRef style = ParseBackdropStyle(reader);
            if (!style) return false;
            if (reader.ReportCount() == reportsBefore) object->backdropStyle = std::move(style);
            return true;
        }
        case kTokTopImage: {
            // Read into a local first, so a failed image leaves the layers of the top state in
            // place. The current state does not change, and later state blocks can still add to
            // this list.
            ImageLayerRef top;
            if (!ReadInlineSlot(reader, top, ParseImageLayer, true)) return false;
            // The top image replaces whatever the top level held.
            object->imageLayers[ObjectDefinition::kStateCount - 1] = {std::move(top)};
            return true;
        }
        default:
            return ReadClassAttribute(keyword, reader, object->slots);
    }
}

}  // namespace tessera
