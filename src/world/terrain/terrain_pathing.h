#pragma once
// The terrain's pathing grid: per pathing cell four layer bytes of refused pathing kinds (the
// terrain's own, two counted layers of placed blockers and one written whole), the kind tests that
// fill the terrain layer, the editor's overlay of the grid, and the path map file.
//
// The grid exists only in the map editor; in the game every query answers 0 and every setter does
// nothing, and the path service reads the path map file instead. The terrain owns one
// TerrainPathing and forwards to it under its own operation names: the part keeps the grid and its
// sources, and reads the grid points, water, cliffs and bounds through the terrain passed to each
// call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/vector3.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Terrain;
struct TerrainCell;
struct TerrainCellRect;
struct TerrainChunk;
struct WorldRect;

struct PathingCell {
    std::int32_t col = 0;
    std::int32_t row = 0;
    friend bool operator==(const PathingCell&, const PathingCell&) = default;
};

// What TestPathingArea looks for: kind 0 any of the value's bits in the selected layers, 1 cliff,
// ramp or shaped ground, 2 water.
struct PathingQuery {
    int kind = 0;
    std::uint8_t value = 0;
    int selector = 0;
};

// The object the pathing overlay asks first whether a placed object blocks a pathing cell.
class PathingBlockerSource {
  public:
    virtual ~PathingBlockerSource() = default;
    // True at the first object that blocks the cell, with its flag byte and blocker flag.
    virtual bool QueryBlocker(std::int32_t col, std::int32_t row, std::uint8_t& value, bool& blocker) = 0;
};

// A path map image's byte at a world point.
using PathMapSource = std::uint8_t (*)(void* context, float x, float y);

class TerrainPathing {
  public:
    // --- The grid ---------------------------------------------------------------------------------
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool HasGrid() const { return !words_.empty(); }
    bool InGrid(std::int32_t col, std::int32_t row) const {
        return static_cast<std::uint32_t>(col) < static_cast<std::uint32_t>(width_) &&
               static_cast<std::uint32_t>(row) < static_cast<std::uint32_t>(height_);
    }
    void Resize(const Terrain& terrain);
    void Extend(const std::array<std::int32_t, 4>& cells);
    void Free();
    // The sides go to 0 with the terrain's grid.
    void ClearSides() { width_ = height_ = 0; }
    std::uint8_t GetFlags(std::int32_t col, std::int32_t row, int selector) const;
    void SetFlags(std::int32_t col, std::int32_t row, int selector, std::uint8_t bits, bool set);
    bool TestFlags(std::int32_t col, std::int32_t row, int selector, std::uint8_t bits) const;
    void SetLayerByte(std::int32_t col, std::int32_t row, int selector, std::uint8_t value);
    void ChangeBlockerCount(std::int32_t col, std::int32_t row, int kind, std::uint8_t bits, bool up);
    std::uint64_t MemoryBytes() const;

    // --- Coordinates and kind tests -------------------------------------------------------------------
    static PathingCell CellCorner(std::int32_t col, std::int32_t row);
    static PathingCell WorldToCell(const Terrain& terrain, const Vector3& point);
    std::int32_t GetCellLevelAt(const Terrain& terrain, std::int32_t col, std::int32_t row) const;
    bool IsKindAllowed(const Terrain& terrain, std::int32_t col, std::int32_t row, int kind) const;
    bool UpdateCell(const Terrain& terrain, std::int32_t col, std::int32_t row);
    std::uint16_t UpdateChunk(Terrain& terrain, TerrainChunk& chunk);
    void UpdateInList(Terrain& terrain, const std::vector<TerrainChunk*>& chunks);
    void UpdateInRect(const Terrain& terrain, const TerrainCellRect& rect);
    void UpdateAll(Terrain& terrain);
    static void MarkCellChanged(Terrain& terrain, std::int32_t col, std::int32_t row);
    bool TestArea(const Terrain& terrain, const WorldRect& area, const PathingQuery& query,
                  std::vector<std::uint8_t>* mask) const;

    // --- Sources, the overlay and the path map file -------------------------------------------------------
    void SetPathMapSource(PathMapSource source) { pathMapSource_ = source; }
    void* SetPathMapSourceContext(void* context);
    void SetBlockerSource(PathingBlockerSource* source) { blockerSource_ = source; }
    int DisplayClass(std::int32_t col, std::int32_t row, bool askBlockerSource, int selector) const;
    std::uint32_t DisplayColor(std::int32_t col, std::int32_t row, int selector) const;
    static int PathMapDisplayClass(std::uint8_t value);
    void BuildOverlay(const Terrain& terrain, TerrainChunk& chunk);
    void DrawOverlay(const Terrain& terrain);
    void PollChunk(const Terrain& terrain, TerrainChunk& chunk);
    void Poll(const Terrain& terrain, std::uint32_t nowMs);
    void WritePathMap(platform::objects::MemoryStream& stream) const;
    // The file written whole; 1 on success.
    int SavePathMap(const char* fileName) const;

  private:
    std::size_t Index(std::int32_t col, std::int32_t row) const {
        return static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    }
    bool HasCell(std::int32_t col, std::int32_t row) const { return !words_.empty() && InGrid(col, row); }
    static bool TileAllowsKind(const Terrain& terrain, const TerrainCell& corner, int kind);
    void RewriteBlockerLayer(std::int32_t col, std::int32_t row, int kind);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // Four layer bytes per pathing cell, and per cell the two counter words of the counted
    // layers. A counter that reaches 31 keeps its further count in overflow_, so many blockers on
    // one cell are counted exactly without widening the packed words.
    std::vector<std::uint32_t> words_;
    std::vector<std::array<std::uint32_t, 2>> counters_;
    std::unordered_map<std::uint64_t, std::uint32_t> overflow_;
    std::vector<std::int32_t> overlayScratch_;
    std::vector<std::uint8_t> pathMapBytes_;
    void* pathMapContext_ = nullptr;
    PathMapSource pathMapSource_ = nullptr;
    std::uint32_t lastPathMapPoll_ = 0;
    PathingBlockerSource* blockerSource_ = nullptr;
};

}  // namespace tessera
