#pragma once
// The definition of a layered object that is not a frame (type 27 and its kinds): per state (0 to
// 4) the image and text layers it draws, and its backdrop style.

#include <array>
#include <cstdint>
#include <vector>

#include "ui/frames/definitions/definition_base.h"
#include "ui/frames/definitions/definition_layers.h"

namespace tessera {

class DefinitionTable;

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
    int currentState = kDefaultState;
    std::array<std::vector<ImageLayerRef>, kStateCount> imageLayers;
    std::array<std::vector<TextLayerRef>, kStateCount> textLayers;
    BackdropStyleRef backdropStyle;

  private:
    void TakeValues(const ObjectDefinition& source);
};

// The state block: a state (0 to 4 or a state word), "{", layers, "}".
bool ParseStateBlock(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
