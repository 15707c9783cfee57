#pragma once
// The terrain's tile list: the ground tile types its grid points name by index (at most 15; index
// 15 means none), each with its texture and average colour, and the weighted tile variations.
//
// The terrain owns one TerrainTileList (Terrain::TileList()), which also changes the grid points of
// the terrain it belongs to with the list: remapping, the tileset, the tile brush and the
// whole-map commands.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/type_code.h"
#include "base/weighted_list.h"

namespace tessera {

class CompoundUndoAction;
class Terrain;
struct Vector3;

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
    explicit TerrainTileList(Terrain& terrain) : terrain_(terrain) {}
    TerrainTileList(const TerrainTileList&) = delete;
    TerrainTileList& operator=(const TerrainTileList&) = delete;

    const std::vector<TerrainTile>& Tiles() const { return tiles_; }
    // An entry with the tile's texture: 1 when it loaded; a texture that does not load adds nothing
    // (a warning, and 0). A full list (15 entries; index 15 names no tile) takes no more: a message,
    // and 0.
    int AddTile(TypeCode code);
    // An entry of the code with a plain texture: a terrain file's tile whose texture did not load
    // keeps its place this way, so the later indices of the file hold.
    void AddStandInTile(TypeCode code);
    // An entry without a code for a texture of that base name (loaded when texture is null); 0 when
    // it cannot be loaded or the list is full.
    int AppendTileTexture(const char* name, TextureRef texture);
    // An entry without a code (unknown tiles keep their place in the list this way).
    void AddPlaceholderTile();
    // The tile's index (code 0: -1), added when missing and add is set (the list then counts as
    // custom); -1 otherwise.
    int FindTile(TypeCode code, bool add);
    void ClearTileList();
    void GetTileCodes(std::vector<TypeCode>& out) const;
    // 0 when the list already is codes (no undo record); otherwise the list is replaced, every
    // cell's tile and cliff index remapped, and 1 returned.
    int SetTileList(const std::vector<TypeCode>& codes, CompoundUndoAction* undo);
    // The average colour of the texture's first tile image (opaque black outside the editor).
    static std::uint32_t Colour(const platform::objects::RefObject* texture, bool wide);
    // The same in the game too.
    static std::uint32_t FirstTileColour(const platform::objects::RefObject* texture, bool wide);

    // --- The tileset ----------------------------------------------------------------------------

    char TilesetLetter() const { return letter_; }
    bool HasCustomTiles() const { return custom_ != 0; }
    // The custom mark as the terrain file stores it.
    std::int32_t CustomTiles() const { return custom_; }
    // The letter and custom mark as a terrain file holds them (its reader adds the tiles).
    void RestoreTileset(char letter, int custom) {
        letter_ = letter;
        custom_ = custom;
    }
    // With custom 0 the tileset's own tiles are applied.
    void SetTileset(char letter, int custom);
    void ApplyTilesetTiles(char letter);
    // After a tileset change: water, blight texture, and the art of every chunk.
    void ReloadTilesetArt();
    // With no tileset letter, the tileset that owns most tiles (the first on a tie, the first of
    // all for an empty list); the list counts as custom unless it is that tileset's default list.
    void ChooseTileset();

    // --- The editor's brush and whole-map commands ------------------------------------------------

    // The tile brush: code, a variation (-1 a weighted random one), size in cells, square or round.
    // The boundary pseudo tile kNoGroundTile sets (invert: clears) the boundary flag instead.
    void PaintTiles(TypeCode code, int variation, int size, bool square, const Vector3& position,
                    CompoundUndoAction* undo, bool invert);
    // Whether an effect's ground variant may show here: field 4 of the cell's tile type, 0 off the
    // grid and on blight.
    int TileAcceptsGroundEffectAt(const Vector3& point) const;
    int TileAcceptsGroundEffect(std::int32_t col, std::int32_t row) const;
    void RotateTileIndices(int delta);
    void ReplaceTileIndex(int from, int to);
    void RerollTileVariations();
    void MarkNoTileCellsAsBoundary();
    // Bit 0: the tile list was replaced (the editor reads and clears it).
    std::uint32_t EditorNotifications() const { return editorNotifications_; }
    void ClearEditorNotifications(std::uint32_t bits) { editorNotifications_ &= ~bits; }

    // --- Variations -------------------------------------------------------------------------------

    void LoadVariationWeights();
    // A weighted random variation (the view's casual generator).
    int PickTileVariation() const;
    const WeightedList& VariationWeights() const { return variationWeights_; }

  private:
    // True (with a message, once until the list shrinks) when the list holds the 15 tiles a cell
    // can name.
    bool Full();
    void RemapTiles(const std::vector<TerrainTile>& oldTiles, const std::vector<TypeCode>& requested);
    void RebuildCliffTypesForTiles();

    Terrain& terrain_;
    std::vector<TerrainTile> tiles_;
    WeightedList variationWeights_{"TerrainTileVariations"};
    // The full-list message is shown once until the list shrinks again.
    bool fullShown_ = false;
    char letter_ = 0;
    std::int32_t custom_ = 0;
    std::uint32_t editorNotifications_ = 0;
};

}  // namespace tessera
