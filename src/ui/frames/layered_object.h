#pragma once
// Lightweight interface objects described by layered-object definitions: a layout that carries
// texture and text items in five draw levels. The items are child frames of the object, made
// level by level, so that a higher level draws over a lower one; child definitions become child
// objects, or frames of the object's owning frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/objects/ref_object.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class ObjectDefinition;
struct ImageLayer;
struct TextLayer;

// A texture item: an image or a solid colour, and whether its coordinates reach past the image,
// which asks for a wrapping texture.
class LayerTexture : public FileFrame {
  public:
    static LayerTexture* Create(Frame* parent);
    explicit LayerTexture(Frame* parent) : FileFrame(parent, 2, 1) {}

    bool wraps = false;
    float texCoords[4] = {0, 0, 1, 1};

  protected:
    ~LayerTexture() override = default;
};

class LayerText : public TextFrame {
  public:
    static LayerText* Create(Frame* parent);
    explicit LayerText(Frame* parent) : TextFrame(parent, 2, 1) {}

  protected:
    ~LayerText() override = default;
};

// An object's font: the two files of a backdrop style and its values.
struct LayerFont {
    std::string background;
    std::string edgeFile;
    std::uint32_t edgePieces = 0;
    bool tile = false;
    float cornerSize = 0.0f;
    float tileSize = 0.0f;
    float insets[4] = {0, 0, 0, 0};
};

class LayeredObject : public LayoutFrame {
  public:
    static constexpr int kLevelCount = 5;

    // Holds one reference for the caller.
    static LayeredObject* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    LayeredObject(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    // An object that takes the mouse over its own area, as a bar of buttons does; others let it
    // through.
    enum class Mouse { kPasses, kTaken };
    LayeredObject(Frame* parent, std::int32_t creationValue, std::int32_t orderValue, Mouse mouse);

    // The item joins the object at a level (0 to 4; others are brought into range).
    void AttachItem(LayoutFrame& item, int level);
    struct Item {
        platform::objects::RefPtr<LayoutFrame> frame;
        int level = 0;
    };
    const std::vector<Item>& items() const { return items_; }
    // The items of one level in the order they joined.
    std::vector<LayoutFrame*> ItemsAt(int level) const;
    // The frame whose layout a top object's items follow (the object's parent frame by default).
    Frame* owningFrame() const { return owningFrame_ != nullptr ? owningFrame_ : parent(); }
    void SetOwningFrame(Frame* frame) { owningFrame_ = frame; }
    // Left, right, top, bottom: how far the object's content sits in from its edges.
    void SetInsets(float left, float right, float top, float bottom);
    const float* insets() const { return insets_; }
    void SetFont(const LayerFont& font) { font_ = font; }
    const std::optional<LayerFont>& font() const { return font_; }

  protected:
    ~LayeredObject() override = default;

  private:
    std::vector<Item> items_;
    float insets_[4] = {0, 0, 0, 0};
    std::optional<LayerFont> font_;
    Frame* owningFrame_ = nullptr;
};

// True when the third or fourth coordinate as written goes past 1, the edge of the image.
bool TextureCoordsWrap(const ImageLayer& element);

// The object of the first definition of that name, with its items and children, under the parent.
// Null when the name is unknown, its first definition is no layered-object definition, no creator
// answers or the object refuses its definition.
platform::objects::RefPtr<LayeredObject> FindDefinitionForObject(const char* name, Frame* parent,
                                                                 std::int32_t context);
platform::objects::RefPtr<LayeredObject> InstantiateLayeredObject(const ObjectDefinition& definition,
                                                                  Frame* parent, std::int32_t context);
// The items of the five levels (textures before texts in each) and the children.
void ApplyLayeredObjectDefinition(const ObjectDefinition& definition, LayeredObject& object,
                                  std::int32_t context);
LayerTexture* CreateLayerTexture(const ObjectDefinition& definition, const ImageLayer& element,
                                 LayeredObject& object, std::int32_t context);
LayerText* CreateLayerText(const ObjectDefinition& definition, const TextLayer& element,
                           LayeredObject& object, std::int32_t context);

}  // namespace tessera
