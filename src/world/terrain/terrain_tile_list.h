#pragma once
// The terrain's tile list: the ground tile types its grid points name by index (at most 15; index
// 15 means none), each with its texture and average colour, and the weighted tile variations.
//
// The terrain owns one TerrainTileList and forwards to it under its own operation names; what
// changes the grid points with the list (remapping, the tile brush, the whole-map commands) stays
// with the terrain.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/type_code.h"
#include "base/weighted_list.h"

namespace tessera {

class TileDataTable;

// An entry of the tile list: a tile type and its ground texture (a placeholder has no code).
struct TerrainTile {
    TypeCode code = 0;
    TextureRef texture;
    std::uint32_t averageColor = 0;
    // The texture is twice as wide as high: its right half holds 16 more full-tile variations.
    bool extended = false;
};

class TerrainTileList {
  public:
    const std::vector<TerrainTile>& Tiles() const { return tiles_; }
    // True (with a message, once until the list shrinks) when the list holds the 15 tiles a cell
    // can name.
    bool Full();
    int AppendTexture(const char* name, TextureRef texture);
    int Add(const TileDataTable* table, TypeCode code);
    void AddStandIn(TypeCode code);
    void AddPlaceholder();
    // The tile's index (code 0: -1), added when missing and add is set (added tells so); -1
    // otherwise.
    int Find(const TileDataTable* table, TypeCode code, bool add, bool& added);
    void Clear();
    // The entries move out; the list is left empty.
    std::vector<TerrainTile> Take() { return std::move(tiles_); }
    void Codes(std::vector<TypeCode>& out) const;
    // The average colour of the texture's first tile image (opaque black outside the editor).
    static std::uint32_t Colour(const platform::objects::RefObject* texture, bool wide);

    void LoadVariationWeights();
    int PickVariation() const;
    const WeightedList& VariationWeights() const { return variationWeights_; }

  private:
    std::vector<TerrainTile> tiles_;
    WeightedList variationWeights_{"TerrainTileVariations"};
    // The full-list message is shown once until the list shrinks again.
    bool fullShown_ = false;
};

}  // namespace tessera
