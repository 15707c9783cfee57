#pragma once
// The terrain's cliff list and cliff tools: the cliff types its grid points name by index (at most
// 15; index 15 means none), each with its texture, colour and counted model variations; the
// editor's brush that sets cliff levels and types, with the level its stroke keeps; and the ramp
// tool that sets ramp corners across cliff edges.
//
// The terrain owns one TerrainCliffs and forwards to it under its own operation names: the part
// keeps the list and the stroke, and reads and writes the grid points through the terrain passed
// to each call. The rules every cliff edit ends with (level steps, spreading types along cliff
// lines, ramp validity, water) and the queries over levels and ramp corners stay with the terrain.

#include <array>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/type_code.h"
#include "base/vector3.h"

namespace tessera {

class CompoundUndoAction;
class Terrain;
class TerrainUndoAction;
struct TerrainChunk;

// An entry of the cliff list.
struct TerrainCliffType {
    TypeCode code = 0;
    TextureRef texture;
    // Average colour of the texture; a top byte of 0 until it is worked out.
    std::uint32_t color = 0;
    // Per corner pattern (c0 + 3 c1 + 27 c2 + 9 c3): 0 not counted yet, -1 no model, else the
    // number of variations.
    std::array<std::int32_t, 81> variationCounts{};
};

// A new cliff point's model variation, 0 to 3.
std::uint8_t RandomCliffVariation();

class TerrainCliffs {
  public:
    const std::vector<TerrainCliffType>& Types() const { return types_; }
    // The entry at index, or null outside the list.
    const TerrainCliffType* At(int index) const;
    TerrainCliffType* At(int index);
    // The type's index, added when missing and add is set (if the cliff table has it and the list
    // is not full); -1 otherwise.
    int FindOrAdd(TypeCode code, bool add);
    void Clear() { types_.clear(); }
    // The list of a terrain file: the codes in their order, nothing worked out yet.
    void AssignCodes(const std::vector<TypeCode>& codes);
    std::vector<TypeCode> Codes() const;
    // Before version 7 a grid point named its cliff by the table's old number: every point is
    // given the index of the type of that number (none when no type has it).
    void RemapOld(Terrain& terrain);
    // One entry per code; every point's index follows its entry (a stray index names none).
    void MergeDuplicates(Terrain& terrain);
    // The entry of oldCode starts afresh as newCode; false when either is unknown or not listed.
    bool Replace(TypeCode oldCode, TypeCode newCode);
    // Loaded on first use (a white stand-in when the texture is missing); null outside the list.
    TextureRef Texture(int index);
    // The average of the texture's first tile, worked out on first use; 0 outside the list.
    std::uint32_t Colour(int index);

    // The level the brush sets while a stroke goes on (the water brush sets it first).
    void SetStrokeLevel(int level) { strokeLevel_ = level; }
    // Kinds 0 to 4 lower by 2, by 1, level, raise by 1, by 2 from the stroke's first centre.
    void ApplyBrush(Terrain& terrain, int kind, TypeCode cliffCode, int radius, bool square, bool newStroke,
                    const Vector3& point, CompoundUndoAction* undoGroup);

    // The ramp tool at a point: sets or clears ramp corners across a one-level cliff edge and
    // paints them (a tile code, kPaintBlight, kPaintBoundary, kClearBoundary or kNoPaint); a stroke
    // that would leave a square fitting no ramp changes nothing. 1 when applied.
    static int ApplyRampTool(Terrain& terrain, bool set, const Vector3& point, CompoundUndoAction* undoGroup,
                             TypeCode paint, int variation);
    // Sets (or with clear, clears) the ramp flag of the nearest corner; 1 when it changed.
    static int ToggleRampCorner(Terrain& terrain, const Vector3& point, CompoundUndoAction* undoGroup, bool clear);

  private:
    static void SetNeighbourTypes(Terrain& terrain, std::int32_t x, std::int32_t y, int type,
                                  TerrainUndoAction* action, std::vector<TerrainChunk*>& chunks);
    static void SpreadTypeAround(Terrain& terrain, std::int32_t x, std::int32_t y, int type, int level,
                                 TerrainUndoAction* action, std::vector<TerrainChunk*>& chunks);

    std::vector<TerrainCliffType> types_;
    // The level a brush stroke sets, chosen at its first call.
    int strokeLevel_ = 0;
};

}  // namespace tessera
