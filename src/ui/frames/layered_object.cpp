/*
 * Turns object definitions into live layered objects with their textures, texts, backdrop and
 * children. InstantiateLayeredObject picks a creator, adopts what it makes, applies the shared
 * definition and then the kind's own part, and loads last; a failed load discards the object.
 * ApplyLayeredObjectDefinition places the object, fills its levels through CreateLayerTexture and
 * CreateLayerText, and recurses into child definitions. References are counted by hand at the
 * edges: Create functions hand one to the caller, and AttachItem takes another for the object.
 */
#include "ui/frames/layered_object.h"

#include <algorithm>
#include <cstdio>

#include "base/message_log.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/frame_apply.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/layered_object_kinds.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr int kMissingAnchorLevel = 3;
// Single points run from 0 to 8, so 9 is the first value that names none.
constexpr int kNoSinglePoint = 9;
constexpr int kCentrePoint = 4;

// Adds the one reference that the caller then owns and has to adopt or release.
template <typename T>
T* Made(T* const item) {
    item->AddRef();
    return item;
}

// Anchors of an object or element: a missing target is logged and skipped, as it is for frames.
void ApplyAnchors(const ObjectDefinition& definition, const std::vector<DefinitionAnchor>& anchors,
                  LayoutFrame& item, const std::int32_t context) {
    // One missing target drops only its own anchor; the others are still applied. Long names are
    // cut to fit the buffer, which snprintf keeps terminated.
    for (const DefinitionAnchor& anchor : anchors) {
        FrameLayout* const relative = FindLayoutByName(anchor.relativeTo.c_str(), context);
        if (relative == nullptr) {
            char text[512];
            std::snprintf(text, sizeof text, "Object \"%s\" is anchored to \"%s\", which does not exist",
                          definition.Name().c_str(), anchor.relativeTo.c_str());
            LogMessage(text, kMissingAnchorLevel);
            continue;
        }
        SetFramePoint(item, anchor.point, *relative, anchor.relativePoint, anchor.x, anchor.y, true);
    }
}

// Zero means that the definition gave no size, so that dimension of the item is left as it is.
void ApplySize(const LayerCommon& element, LayoutFrame& item) {
    if (element.width != 0.0f) SetFrameWidth(item, element.width);
    if (element.height != 0.0f) SetFrameHeight(item, element.height);
}

// Values outside 0 to 8 fall back to the centre: 2 stays 2, while 9 and -1 both become 4.
int SinglePoint(const LayerCommon& element) {
    return element.anchorPoint >= 0 && element.anchorPoint < kNoSinglePoint ? element.anchorPoint
                                                                            : kCentrePoint;
}

// Written anchors win outright. Without them the size decides: width 0.1 and height 0 pin points 1
// and 7 to the object, so the height follows the object; both sizes use one point with the written
// offset; no size covers the object. The offset plays no part in the stretched and covering cases.
void LayOutTexture(const ObjectDefinition& definition, const LayerCommon& element, LayoutFrame& item,
                   LayeredObject& object, const std::int32_t context) {
    if (!element.anchors.empty()) {
        ApplySize(element, item);
        ApplyAnchors(definition, element.anchors, item, context);
        return;
    }
    const bool width = element.width != 0.0f;
    const bool height = element.height != 0.0f;
    ApplySize(element, item);
    if (width && !height) {
        // A width alone stretches from the object's top to its bottom.
        SetFramePoint(item, 1, object, 1, 0.0f, 0.0f, true);
        SetFramePoint(item, 7, object, 7, 0.0f, 0.0f, true);
    } else if (height && !width) {
        // A height alone is the mirror case: the two side points take the width from the object.
        SetFramePoint(item, 3, object, 3, 0.0f, 0.0f, true);
        SetFramePoint(item, 5, object, 5, 0.0f, 0.0f, true);
    } else if (width && height) {
        const int point = SinglePoint(element);
        SetFramePoint(item, point, object, point, element.anchorOffset[0], element.anchorOffset[1], true);
    } else {
        SetFrameAllPoints(item, object, true);
    }
}

// Text is not stretched as a texture is. Without anchors it gets a single point whatever sizes are
// given, so a text with neither width nor height still hangs from that point instead of covering
// the object.
void LayOutText(const ObjectDefinition& definition, const LayerCommon& element, LayoutFrame& item,
                LayeredObject& object, const std::int32_t context) {
    ApplySize(element, item);
    if (!element.anchors.empty()) {
        ApplyAnchors(definition, element.anchors, item, context);
        return;
    }
    const int point = SinglePoint(element);
    SetFramePoint(item, point, object, point, element.anchorOffset[0], element.anchorOffset[1], true);
}

}  // namespace

LayerTexture* LayerTexture::Create(Frame* const parent) {
    return Made(new LayerTexture(parent));
}

LayerText* LayerText::Create(Frame* const parent) {
    return Made(new LayerText(parent));
}

LayeredObject* LayeredObject::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    return Made(new LayeredObject(parent, creationValue, orderValue));
}

LayeredObject::LayeredObject(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue)
    : LayeredObject(parent, creationValue, orderValue, Mouse::kPasses) {}

// Only kPasses adds the mouse-transparent style, and the shorter constructor chooses it; a
// subclass that wants another setting has to come through here.
LayeredObject::LayeredObject(Frame* const parent, const std::int32_t creationValue,
                             const std::int32_t orderValue, const Mouse mouse)
    : LayoutFrame(parent, creationValue, orderValue) {
    if (mouse == Mouse::kPasses) AddStyle(kFrameStyleMouseTransparent);
}

// The item gets a reference of the object's own, so the caller may release its one afterwards. A
// level out of range moves to the nearest end: -1 is stored as 0.
void LayeredObject::AttachItem(LayoutFrame& item, const int level) {
    items_.push_back({RefPtr<LayoutFrame>(&item), std::clamp(level, 0, kLevelCount - 1)});
}

void LayeredObject::SetInsets(const float left, const float right, const float top, const float bottom) {
    insets_[0] = left;
    insets_[1] = right;
    insets_[2] = top;
    insets_[3] = bottom;
}

// Items come back in the order they were attached. The pointers are borrowed from items_, so a
// caller that keeps one longer needs its own reference. A level outside the range matches nothing,
// since AttachItem clamps what it stores.
std::vector<LayoutFrame*> LayeredObject::ItemsAt(const int level) const {
    std::vector<LayoutFrame*> found;
    for (const Item& item : items_) {
        if (item.level == level) found.push_back(item.frame.Get());
    }
    return found;
}

// The comparison is strict: a coordinate of exactly 1.0 does not ask for wrapping, while 1.5 does.
bool TextureCoordsWrap(const ImageLayer& element) {
    // Kept third, first, fourth, second as written.
    return element.texCoords[2] > 1.0f || element.texCoords[0] > 1.0f;
}

// More than a lookup: each successful call builds a new object. The result is null for a null or
// empty name, for a name that finds no object definition, and when the build itself fails.
RefPtr<LayeredObject> FindDefinitionForObject(const char* const name, Frame* const parent,
                                              const std::int32_t context) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    const auto* const definition = dynamic_cast<const ObjectDefinition*>(FindDefinition(name));
    if (definition == nullptr || !definition->IsObject()) return nullptr;
    return InstantiateLayeredObject(*definition, parent, context);
}

// The creator comes from the definition first, then from the lookup by name and type, then from
// the default for the type; with none of them the result is null. The lookup is handed the address
// of value, so what LoadFromDefinition receives later may differ from definition.objectValue.
RefPtr<LayeredObject> InstantiateLayeredObject(const ObjectDefinition& definition, Frame* const parent,
                                               const std::int32_t context) {
    std::uint32_t value = definition.objectValue;
    FrameCreator creator = definition.objectCreator;
    if (creator == nullptr)
        creator = FindObjectCreator(definition.Name().c_str(), definition.TypeIndex(), &value);
    if (creator == nullptr) creator = DefaultLayeredObjectCreator(definition.TypeIndex());
    if (creator == nullptr) return nullptr;
    auto* const made = static_cast<Frame*>(creator(parent, definition.identifier, 0));
    if (made == nullptr) return nullptr;
    auto* const object = dynamic_cast<LayeredObject*>(made);
    // The creator made some other kind of frame. It is closed, and the reference that came with it
    // is released, so that nothing is left in the tree or leaked.
    if (object == nullptr) {
        made->Close(true);
        made->Release();
        return nullptr;
    }
    // Takes over the creator's reference without adding one, so the early return below also lets
    // go of it.
    RefPtr<LayeredObject> held = RefPtr<LayeredObject>::Adopt(object);
    // An inherited definition does not pass on its name to the object.
    if (!definition.inherited) held->SetName(definition.Name().c_str(), context);
    // The order matters: the kind's part runs on top of the shared one, and the load sees an
    // object with its layout, items and children in place.
    ApplyLayeredObjectDefinition(definition, *held, context);
    ApplyLayeredObjectKind(definition, *held, context);
    if (!held->LoadFromDefinition(context, value)) {
        held->DiscardAfterFailedLoad();
        return nullptr;
    }
    return held;
}

// Anchors take precedence over allPoints, which is used only when the list is empty. Children come
// last, when the object already has its position, size and layer items.
void ApplyLayeredObjectDefinition(const ObjectDefinition& definition, LayeredObject& object,
                                  const std::int32_t context) {
    if (!definition.anchors.empty()) {
        ApplyAnchors(definition, definition.anchors, object, context);
    } else if (definition.allPoints) {
        // Without size or anchors an object covers its parent object, else its owning frame.
        auto* relative = dynamic_cast<LayoutFrame*>(object.parent());
        if (relative == nullptr) relative = dynamic_cast<LayoutFrame*>(object.owningFrame());
        if (relative != nullptr) SetFrameAllPoints(object, *relative, true);
    }
    if (definition.width != 0.0f) SetFrameWidth(object, definition.width);
    if (definition.height != 0.0f) SetFrameHeight(object, definition.height);
    // 255 counts as not set and leaves the object's alpha alone.
    if (definition.alpha != 255) object.SetAlpha(static_cast<std::uint8_t>(definition.alpha), false);
    // Kept third, second, fourth, first: left and right are the second and first written.
    object.SetInsets(definition.insets[1], definition.insets[3], definition.insets[0], definition.insets[2]);
    // Within a level textures are attached before texts, so ItemsAt lists them in that order.
    for (int level = 0; level < LayeredObject::kLevelCount; ++level) {
        for (const ImageLayerRef& element : definition.imageLayers[level]) {
            if (LayerTexture* const item = CreateLayerTexture(definition, *element, object, context)) {
                object.AttachItem(*item, level);
                // Gives back the reference from Create; the one taken by AttachItem keeps the
                // item.
                item->Release();
            }
        }
        for (const TextLayerRef& element : definition.textLayers[level]) {
            if (LayerText* const item = CreateLayerText(definition, *element, object, context)) {
                object.AttachItem(*item, level);
                item->Release();
            }
        }
    }
    if (const BackdropStyle* const style = definition.backdropStyle.get()) {
        LayerFont font;
        // An empty name stays empty and skips the file name hook; the edge file is treated alike.
        font.background =
            style->background.empty() ? std::string() : HookedFileName(definition, style->background);
        font.edgeFile = style->edgeFile.empty() ? std::string() : HookedFileName(definition, style->edgeFile);
        font.edgePieces = style->edgePieces;
        font.tile = style->tile;
        font.cornerSize = style->cornerSize;
        font.tileSize = style->tileSize;
        const float* const in = style->insets;
        // Swaps the two pairs: insets kept as 1, 2, 3, 4 reach the font as 3, 4, 1, 2.
        const float order[4] = {in[2], in[3], in[0], in[1]};
        std::copy(std::begin(order), std::end(order), font.insets);
        object.SetFont(font);
    }
    for (const auto& child : definition.Children()) {
        if (const auto* const childObject = dynamic_cast<const ObjectDefinition*>(child.get())) {
            // The result is not checked, so a child that cannot be built does not stop its
            // siblings.
            InstantiateLayeredObject(*childObject, &object, context);
        } else if (const auto* const childFrame = dynamic_cast<const FrameDefinition*>(child.get())) {
            // A frame child belongs to the object's owning frame, not to the object.
            FrameLinkList links;
            InstantiateFrameDefinition(*childFrame, object.owningFrame(), 0, context, links);
        }
    }
}

// The caller owns one reference to the result. With a file the texture shows an image and may
// wrap; without one it is a solid area in the element's colour. Coordinates and blend mode are set
// in both cases.
LayerTexture* CreateLayerTexture(const ObjectDefinition& definition, const ImageLayer& element,
                                 LayeredObject& object, const std::int32_t context) {
    LayerTexture* const item = LayerTexture::Create(&object);
    if (!element.name.empty()) item->SetName(element.name.c_str(), context);
    if (!element.file.empty()) {
        item->SetMode(kFileFrameImage);
        item->SetFileName(HookedFileName(definition, element.file).c_str());
        item->wraps = TextureCoordsWrap(element);
    } else {
        item->SetMode(kFileFrameSolid);
        item->SetColor(element.colour);
    }
    item->SetBlendMode(element.drawMode);
    std::copy(std::begin(element.texCoords), std::end(element.texCoords), item->texCoords);
    LayOutTexture(definition, element, *item, object, context);
    return item;
}

// Returns an item with one reference for the caller. Fields left empty or zero in the element are
// skipped, so the item keeps what it was created with; the colour is the exception and is set each
// time.
LayerText* CreateLayerText(const ObjectDefinition& definition, const TextLayer& element,
                           LayeredObject& object, const std::int32_t context) {
    LayerText* const item = LayerText::Create(&object);
    if (!element.name.empty()) item->SetName(element.name.c_str(), context);
    if (!element.font.empty())
        item->SetFont(HookedFileName(definition, element.font).c_str(), element.fontHeight, 0);
    item->SetColor(element.textColour);
    // One offset other than zero is enough for a shadow. With both at zero the shadow colour is
    // ignored.
    if (element.shadowOffset[0] != 0.0f || element.shadowOffset[1] != 0.0f) {
        item->SetShadow(element.shadowColour, element.shadowOffset[0], element.shadowOffset[1]);
    }
    // Mind the pairing: the horizontal value goes to SetJustifyB and the vertical one to
    // SetJustifyA.
    if (element.justifyH != 0) item->SetJustifyB(element.justifyH);
    if (element.justifyV != 0) item->SetJustifyA(element.justifyV);
    if (!element.text.empty()) item->SetText(ResolvedText(element.text).c_str());
    LayOutText(definition, element, *item, object, context);
    return item;
}

}  // namespace tessera
