/*
 * Reads a state block into an ObjectDefinition, passes definitions on by inheritance or copy,
 * compares them and writes them back as text. ParseStateBlock sets currentState first and then
 * adds layers to the lists of that state, so where a layer lands depends on the state chosen last.
 * Ownership decides how layers, slot elements and the backdrop style travel: those a definition
 * owns are cloned, registered ones stay shared. WriteBody goes the other way and orders its output
 * so that the current state and the allPoints flag come out the same when the text is read again.
 */
#include "ui/frames/definitions/object_definition.h"

#include <algorithm>

#include "platform/support/text.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

// Owned layers are copied so that the copy can change without touching the source; registered
// ones stay shared.
template <typename T>
std::vector<std::shared_ptr<T>> CopyLayers(const std::vector<std::shared_ptr<T>>& layers) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(layers.size());
    // Entries are dereferenced without a null test, so the lists must not hold null pointers;
    // ParseStateBlock and ReadRegisteredLayer add a layer only once they have one.
    for (const auto& layer : layers) copies.push_back(layer->owned ? std::make_shared<T>(*layer) : layer);
    return copies;
}

// Order and ownership count as well as values: the same layers in another order differ, and so do
// an owned and a registered layer with equal content.
template <typename T>
bool SameLayers(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->owned != b[i]->owned || !a[i]->SameValues(*b[i])) return false;
    }
    return true;
}

// Registered layers by their key, owned ones in place with every entry.
template <typename Layer, typename KeyOf, typename WriteEntries>
void WriteStateLayers(DefinitionWriter& writer, const std::vector<std::shared_ptr<Layer>>& layers, const int useKeyword,
                      const int addKeyword, KeyOf keyOf, WriteEntries writeEntries) {
    for (const auto& layer : layers) {
        if (const char* const key = keyOf(layer.get())) {
            writer.WriteString(useKeyword, key);
            continue;
        }
        if (layer->name.empty()) {
            writer.OpenBlock(addKeyword);
        } else {
            // OpenBlock takes no name, so a named layer gets its header line here. The Indent goes
            // with it because both branches end in the same CloseBlock.
            writer.AppendLine("%s \"%s\" {\n", DefinitionScanner::TokenText(addKeyword), layer->name.c_str());
            writer.Indent();
        }
        writeEntries(writer, *layer);
        writer.CloseBlock();
    }
}

// Takes a number from 0 to 4 or one of four words, compared without regard to case. On failure the
// state is left as it was, but the token has been consumed.
bool ReadState(TokenReader& reader, int& state) {
    const int token = reader.Next();
    if (token == kTokInteger && reader.IntegerValue() >= 0 && reader.IntegerValue() < ObjectDefinition::kStateCount) {
        state = reader.IntegerValue();
        return true;
    }
    if (token == kTokString) {
        const std::string word = reader.StringValue();
        for (int i = 0; i < 4; ++i) {
            if (platform::support::StrCompareNoCase(word.c_str(), names::kStateWords[i]) == 0) {
                state = names::kStateValues[i];
                return true;
            }
        }
    }
    reader.Report("a state is 0 to %d or a state word", ObjectDefinition::kStateCount - 1);
    return false;
}

// A registered layer after UseImage or UseText.
template <typename Find, typename Add>
void ReadRegisteredLayer(TokenReader& reader, Find find, Add add) {
    // Nothing is returned, so an unknown name reaches ParseStateBlock only through the report
    // count. The comma after such a name is still read, which lets the block go on with its next
    // entry.
    std::string name;
    if (!reader.ExpectString(name)) return;
    if (auto layer = find(name)) {
        add(std::move(layer));
    } else {
        reader.Report("layer \"%s\" not registered", name.c_str());
    }
    reader.ExpectChar(',');
}

}  // namespace

bool ParseStateBlock(int, TokenReader& reader, DefinitionBase& definition, DefinitionTable*) {
    auto* const object = dynamic_cast<ObjectDefinition*>(&definition);
    int state = 0;
    // Counted before anything is read, so one report inside the block makes the final result false
    // even though the loop carried on past it.
    const int reportsBefore = reader.ReportCount();
    if (object == nullptr || !ReadState(reader, state)) return false;
    object->SetState(state);
    if (!reader.ExpectChar('{')) return false;
    for (;;) {
        const int token = reader.Next();
        if (token == kTokCloseBlock || token == kTokEnd) break;
        switch (token) {
            case kTokStateImageLayer: {
                ImageLayerRef layer = ParseImageLayer(reader);
                // A null layer ends the block at once. The state set above and the layers added
                // before it stay in the definition.
                if (!layer) return false;
                object->AddStateImageLayer(std::move(layer));
                break;
            }
            case kTokStateTextLayer: {
                TextLayerRef layer = ParseTextLayer(reader);
                if (!layer) return false;
                object->AddStateTextLayer(std::move(layer));
                break;
            }
            case kTokUseImageLayer:
                ReadRegisteredLayer(reader, FindImageLayer,
                                    [object](ImageLayerRef layer) { object->AddStateImageLayer(std::move(layer)); });
                break;
            case kTokUseTextLayer:
                ReadRegisteredLayer(reader, FindTextLayer,
                                    [object](TextLayerRef layer) { object->AddStateTextLayer(std::move(layer)); });
                break;
            default: reader.Report("%s is not a state block entry", reader.Text().c_str()); break;
        }
    }
    return reader.ReportCount() == reportsBefore;
}

// Owned slot elements are copied, registered ones shared, as the layer lists are.
template <typename T>
std::shared_ptr<T> CopySlot(const std::shared_ptr<T>& slot) {
    // An empty slot comes back as null, so callers need no test of their own.
    return slot && slot->owned ? std::make_shared<T>(*slot) : slot;
}

// The plain assignment takes the numbers and strings but also shares every pointer; the lines
// after it replace the owned ones with clones. A new layer pointer in ObjectClassSlots needs its
// own CopySlot here, or two definitions would share an owned element.
void ObjectDefinition::TakeSlots(const ObjectDefinition& source) {
    const ObjectClassSlots& from = source.slots;
    slots = from;
    for (std::size_t i = 0; i < slots.stateImages.size(); ++i)
        slots.stateImages[i] = CopySlot(from.stateImages[i]);
    for (std::size_t i = 0; i < slots.stateLabels.size(); ++i)
        slots.stateLabels[i] = CopySlot(from.stateLabels[i]);
    slots.singleImage = CopySlot(from.singleImage);
}

// The part InheritFrom and CopyFrom have in common. Size, anchors, insets and alpha are left to
// the callers, which do not treat them alike.
void ObjectDefinition::TakeValues(const ObjectDefinition& source) {
    currentState = source.currentState;
    for (int state = 0; state < kStateCount; ++state) {
        imageLayers[state] = CopyLayers(source.imageLayers[state]);
        textLayers[state] = CopyLayers(source.textLayers[state]);
    }
    backdropStyle = CopySlot(source.backdropStyle);
    TakeSlots(source);
}

// Unlike CopyFrom this takes the insets and the alpha, and it leaves objectValue and objectCreator
// alone. A base that is no ObjectDefinition still succeeds, with the DefinitionBase part alone.
bool ObjectDefinition::InheritFrom(const DefinitionBase& base) {
    if (!DefinitionBase::InheritFrom(base)) return false;
    if (const auto* const object = dynamic_cast<const ObjectDefinition*>(&base)) {
        allPoints = object->allPoints;
        decorateFileNames = object->decorateFileNames;
        width = object->width;
        height = object->height;
        std::copy(std::begin(object->insets), std::end(object->insets), insets);
        alpha = object->alpha;
        anchors = object->anchors;
        TakeValues(*object);
    }
    return true;
}

// A copy takes the layout but not the insets or the alpha, which stay the destination's own.
bool ObjectDefinition::CopyFrom(const DefinitionBase& source) {
    const auto* const object = dynamic_cast<const ObjectDefinition*>(&source);
    if (object == nullptr) return DefinitionBase::CopyFrom(source);
    CopyBaseFields(source);
    allPoints = object->allPoints;
    decorateFileNames = object->decorateFileNames;
    width = object->width;
    height = object->height;
    anchors = object->anchors;
    TakeValues(*object);
    objectValue = object->objectValue;
    objectCreator = object->objectCreator;
    // The old children go first so that the clones do not join them. The fields above are already
    // replaced when cloning fails.
    ClearChildren();
    return CloneChildrenOf(source);
}

// Insets and slots take no part, and WriteBody does not write them either.
bool ObjectDefinition::SameObjectValues(const ObjectDefinition& o) const {
    for (int state = 0; state < kStateCount; ++state) {
        if (!SameLayers(imageLayers[state], o.imageLayers[state]) || !SameLayers(textLayers[state], o.textLayers[state])) {
            return false;
        }
    }
    // The same pointer, or null on both sides, is equal at once; two separate styles must agree in
    // ownership and in values.
    const bool sameStyle =
        backdropStyle == o.backdropStyle ||
        (backdropStyle && o.backdropStyle && backdropStyle->owned == o.backdropStyle->owned &&
         backdropStyle->SameValues(*o.backdropStyle));
    return objectValue == o.objectValue && currentState == o.currentState && sameStyle &&
           allPoints == o.allPoints && decorateFileNames == o.decorateFileNames && width == o.width &&
           height == o.height && alpha == o.alpha && anchors == o.anchors;
}

// Each state with layers as one block: owned layers in place, registered ones by their key. The
// current state is what the last block set, so the block of that state comes last.
void ObjectDefinition::WriteBody(DefinitionWriter& writer) const {
    bool anyWritten = false;
    const auto writeState = [&](const int state, const bool evenEmpty) {
        if (!evenEmpty && imageLayers[state].empty() && textLayers[state].empty()) return;
        anyWritten = true;
        writer.AppendLine("%s %d {\n", DefinitionScanner::TokenText(kTokStateBlock), state);
        writer.Indent();
        WriteStateLayers(writer, imageLayers[state], kTokUseImageLayer, kTokStateImageLayer,
                         [](const ImageLayer* layer) { return RegisteredImageLayerKey(layer); }, WriteImageLayerEntries);
        WriteStateLayers(writer, textLayers[state], kTokUseTextLayer, kTokStateTextLayer,
                         [](const TextLayer* layer) { return RegisteredTextLayerKey(layer); }, WriteTextLayerEntries);
        writer.CloseBlock();
    };
    for (int state = 0; state < kStateCount; ++state) {
        if (state != currentState) writeState(state, false);
    }
    // The current state's block is written even when empty if another block came before it. With a
    // layer in state 4 and current state 2, block 4 is followed by an empty block 2; without that,
    // reading back would end in state 4. When no state has layers and the current one is the
    // default 2, no block is needed.
    writeState(currentState, anyWritten || currentState != kDefaultState);
    // The backdrop style by its key, or in place when it is the definition's own.
    if (const BackdropStyle* const style = backdropStyle.get()) {
        if (const char* const key = RegisteredBackdropStyleKey(style)) {
            writer.WriteString(kTokUseBackdropStyle, key);
        } else if (style->owned) {
            writer.OpenBlock(kTokAddBackdropStyle);
            WriteBackdropStyleEntries(writer, *style);
            writer.CloseBlock();
        }
    }
    if (decorateFileNames) writer.WriteFlag(kTokDecorateFileNames);
    // One written size or anchor is enough to clear allPoints on reading: with width 0 and height
    // 0.1 only the height is written.
    const bool placed = width != 0.0f || height != 0.0f || !anchors.empty();
    // A size of 0 read as written still cleared the flag: "Width 0," says so where nothing else does.
    if (width != 0.0f || (!allPoints && !placed)) writer.WriteFloat(kTokWidth, width);
    if (height != 0.0f) writer.WriteFloat(kTokHeight, height);
    if (alpha != 255) writer.WriteInteger(kTokAlpha, static_cast<std::int32_t>(alpha));
    for (const DefinitionAnchor& anchor : anchors) WriteDefinitionAnchor(writer, anchor);
    // Without size or anchors the flag is the default; after them it comes last, since each of
    // them clears it when read back.
    if (allPoints && placed) writer.WriteFlag(kTokAllPoints);
    WriteBaseAttributes(writer);
}

}  // namespace tessera
