#pragma once
// The terrain's shaping doodads: doodads that shape the ground under them. Placing one sets the
// cliff levels of the corners it covers from its shape image, its model is drawn as a piece in
// place of cliff pieces, and entries whose levels no longer match are removed after cliff edits.
// The covered squares carry the shaped flag, and the shape image's colours answer the pathing of
// the pathing cells under it.
//
// The terrain owns one TerrainShaping and forwards to it under its own operation names: the part
// keeps the list, and reads and writes the grid points through the terrain passed to each call.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"
#include "world/placed/shaping_doodads.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class CompoundUndoAction;
class Terrain;
class TerrainUndoAction;
struct TerrainCellRect;
struct TerrainChunk;

// A doodad that shapes the ground under it: its shape image gives, four pixels per cell, how many
// levels each part stands above the origin corner's level.
struct ShapingDoodad {
    TypeCode code = 0;
    std::int32_t variation = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Rows from the top, ARGB; the alpha byte is the shape value.
    std::vector<std::uint32_t> pixels;

    // Covered squares (ends included).
    TerrainCellRect Squares() const;
    // Levels above the base of corner (x, y): 0, 1 or 2, or -1 where the shape does not reach.
    int LevelOffset(std::int32_t x, std::int32_t y) const;
};

class TerrainShaping {
  public:
    const std::vector<ShapingDoodad>& List() const { return doodads_; }
    void Clear() { doodads_.clear(); }
    int PlaceAt(Terrain& terrain, TypeCode code, const Vector3& point, CompoundUndoAction* undoGroup);
    int Add(Terrain& terrain, TypeCode code, std::int32_t x, std::int32_t y, bool applyLevels,
            CompoundUndoAction* undoGroup, bool centred);
    static bool Fits(const Terrain& terrain, const ShapingDoodad& entry);
    static bool Conflict(const Terrain& terrain, const ShapingDoodad& a, const ShapingDoodad& b);
    static void ApplyLevels(Terrain& terrain, const ShapingDoodad& entry, int baseLevel, TerrainUndoAction* action);
    void MarkCells(Terrain& terrain) const;
    int FindAt(std::int32_t x, std::int32_t y) const;
    void Remove(Terrain& terrain, std::size_t index);
    void RemoveAt(Terrain& terrain, std::int32_t originX, std::int32_t originY, CompoundUndoAction* undoGroup);
    void Recheck(Terrain& terrain, CompoundUndoAction* undoGroup);
    bool PathingAllows(std::int32_t col, std::int32_t row, std::size_t index, int kind) const;
    void AddChunkPieces(Terrain& terrain, TerrainChunk& chunk) const;
    int Read(Terrain& terrain, platform::objects::MemoryStream& stream);
    std::vector<ShapingDoodadEntry> Entries() const;

  private:
    void AddPiece(Terrain& terrain, TerrainChunk& chunk, std::size_t index) const;
    static void MarkChunks(Terrain& terrain, const ShapingDoodad& entry);
    static bool LoadImage(TypeCode code, ShapingDoodad& out);

    std::vector<ShapingDoodad> doodads_;
};

}  // namespace tessera
