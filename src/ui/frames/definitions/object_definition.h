#pragma once
// The definition of a layered object that is not a frame (type 27 and its kinds): per state (0 to
// 4) the image and text layers it draws, and its backdrop style.

#include <array>
#include <cstdint>
#include <vector>

#include "ui/frames/definitions/definition_anchor.h"
#include "ui/frames/definitions/definition_base.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_layers.h"

namespace tessera {

class DefinitionTable;

// What the object kinds (types 28 to 32) add; a definition of another kind leaves its part at the
// defaults. Four numbers of one attribute are kept third, first, fourth, second as written.
struct ObjectClassSlots {
    // 28: a value object's two integers and four numbers.
    std::int32_t values[2] = {0, 0};
    float range[4] = {0, 0, 0, 0};
    // 29 and 30: the state images (the fourth for type 30 only), labels and offset.
    std::array<ImageLayerRef, 4> stateImages;
    std::array<TextLayerRef, 3> stateLabels;
    float stateOffset[2] = {0.001f, -0.001f};
    bool fourStates = false;
    // 31: the one image.
    ImageLayerRef singleImage;
    // 32: a text style.
    float styleNumbers[4] = {0, 0, 0, 0};
    std::string styleFont;
    float styleFontSize = 0.0f;
    std::int32_t styleSetting = 0;
    std::uint32_t styleColour = 0xFF000000u;
    float styleShadowOffset[2] = {0, 0};
    int styleJustify = 1;  // 1 left, 2 centre, 4 right; 0 for an unknown word
};

class ObjectDefinition : public DefinitionBase {
  public:
    static constexpr int kStateCount = 5;
    static constexpr int kDefaultState = 2;

    ObjectDefinition(int typeIndex, std::uint32_t classFlags) : DefinitionBase(typeIndex, classFlags) {}

    void SetState(const int state) { currentState = state; }
    // A layer owned by this definition (written in place) or a registered one (shared).
    void AddStateImageLayer(ImageLayerRef layer) { imageLayers[currentState].push_back(std::move(layer)); }
    void AddStateTextLayer(TextLayerRef layer) { textLayers[currentState].push_back(std::move(layer)); }
    void SetBackdropStyle(BackdropStyleRef style) { backdropStyle = std::move(style); }

    bool CopyFrom(const DefinitionBase& source) override;
    bool InheritFrom(const DefinitionBase& base) override;
    void WriteBody(DefinitionWriter& writer) const override;
    bool SameObjectValues(const ObjectDefinition& other) const;

    std::uint32_t objectValue = 0;
    // Set for a type name registered with its own creator; object creation then uses it.
    FrameCreator objectCreator = nullptr;
    // With neither size nor anchors the object covers what it belongs to.
    bool allPoints = true;
    bool decorateFileNames = false;
    float width = 0.0f;
    float height = 0.0f;
    // Kept third, second, fourth, first as written.
    float insets[4] = {0, 0, 0, 0};
    std::uint32_t alpha = 255;
    std::vector<DefinitionAnchor> anchors;
    int currentState = kDefaultState;
    std::array<std::vector<ImageLayerRef>, kStateCount> imageLayers;
    std::array<std::vector<TextLayerRef>, kStateCount> textLayers;
    // The object's font: its backdrop style, registered or owned.
    BackdropStyleRef backdropStyle;
    ObjectClassSlots slots;

  private:
    void TakeValues(const ObjectDefinition& source);
    void TakeSlots(const ObjectDefinition& source);
};

// The attributes of layered-object definitions and their kinds besides the state block.
bool ReadObjectAttribute(int keyword, TokenReader& reader, DefinitionBase& definition,
                         DefinitionTable* table);

// The state block: a state (0 to 4 or a state word), "{", layers, "}".
bool ParseStateBlock(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
