#pragma once
// The terrain's pathing grid: per pathing cell four layer bytes of refused pathing kinds (the
// terrain's own, two counted layers of placed blockers and one written whole), the kind tests that
// fill the terrain layer, the editor's overlay of the grid, and the path map file.
//
// The grid exists only in the map editor; in the game every query answers 0 and every setter does
// nothing, and the path service reads the path map file instead. The terrain owns one
// TerrainPathing (Terrain::Pathing()): the part keeps the grid and its sources, and reads the grid
// points, water, cliffs and bounds of the terrain it belongs to.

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
    explicit TerrainPathing(Terrain& terrain) : terrain_(terrain) {}
    TerrainPathing(const TerrainPathing&) = delete;
    TerrainPathing& operator=(const TerrainPathing&) = delete;

    // --- The grid ---------------------------------------------------------------------------------
    std::int32_t PathingWidth() const { return width_; }
    std::int32_t PathingHeight() const { return height_; }
    bool HasPathingGrid() const { return !words_.empty(); }
    bool InGrid(std::int32_t col, std::int32_t row) const {
        return static_cast<std::uint32_t>(col) < static_cast<std::uint32_t>(width_) &&
               static_cast<std::uint32_t>(row) < static_cast<std::uint32_t>(height_);
    }
    void ResizePathingGrid();
    // After a resize by cells {bottom, left, top, right}: every pathing cell keeps what it had,
    // new cells start clear.
    void ExtendPathingGrid(const std::array<std::int32_t, 4>& cells);
    void FreePathingGrid();
    // The sides go to 0 with the terrain's grid.
    void ClearSides() { width_ = height_ = 0; }
    // 0 outside the grid, or while the grid does not exist (outside the editor).
    std::uint8_t GetPathingFlags(std::int32_t col, std::int32_t row, int selector) const;
    void SetPathingFlags(std::int32_t col, std::int32_t row, int selector, std::uint8_t bits, bool set);
    bool TestPathingFlags(std::int32_t col, std::int32_t row, int selector, std::uint8_t bits) const;
    void SetPathingLayerByte(std::int32_t col, std::int32_t row, int selector, std::uint8_t value);
    void ChangeBlockerCount(std::int32_t col, std::int32_t row, int kind, std::uint8_t bits, bool up);
    std::uint64_t MemoryBytes() const;

    // --- Coordinates and kind tests -------------------------------------------------------------------
    static PathingCell PathingToCell(std::int32_t col, std::int32_t row) { return {col / 4, row / 4}; }
    static PathingCell PathingToCellCorner(std::int32_t col, std::int32_t row);
    PathingCell WorldToCell(const Vector3& point) const;
    // Cliff level of the grid point nearest the pathing cell; -1 outside the pathing grid.
    std::int32_t GetCellLevelAt(std::int32_t col, std::int32_t row) const;
    bool IsPathingKindAllowed(std::int32_t col, std::int32_t row, int kind) const;
    bool UpdatePathingCell(std::int32_t col, std::int32_t row);
    std::uint16_t UpdateChunkPathing(TerrainChunk& chunk);
    void UpdatePathingInList(const std::vector<TerrainChunk*>& chunks);
    void UpdatePathingInRect(const TerrainCellRect& rect);
    void UpdateAllPathing();
    // While held, whole builds wait, and the last release makes one if any was asked for: a load
    // that reads the ground and then its camera bounds builds the pathing once. HeldPathingBuilds
    // holds for a scope.
    void HoldWholeBuilds();
    void ReleaseWholeBuilds();
    void MarkPathingCellChanged(std::int32_t col, std::int32_t row);
    bool TestPathingArea(const WorldRect& area, const PathingQuery& query,
                         std::vector<std::uint8_t>* mask) const;
    bool TestPathingAreaFlags(const WorldRect& area, std::uint8_t bits, int selector,
                              std::vector<std::uint8_t>* mask) const {
        return TestPathingArea(area, {0, bits, selector}, mask);
    }

    // --- Sources, the overlay and the path map file -------------------------------------------------------
    void SetPathMapSource(PathMapSource source) { pathMapSource_ = source; }
    void* SetPathMapSourceContext(void* context);
    void SetPathingBlockerSource(PathingBlockerSource* source) { blockerSource_ = source; }
    int GetPathingDisplayClass(std::int32_t col, std::int32_t row, bool askBlockerSource, int selector) const;
    std::uint32_t GetPathingDisplayColor(std::int32_t col, std::int32_t row, int selector) const;
    static int GetPathMapDisplayClass(std::uint8_t value);
    void BuildPathingOverlay(TerrainChunk& chunk);
    static void FreePathingOverlay(TerrainChunk& chunk);
    void FreeAllPathingOverlays();
    void DrawPathingOverlay();
    void PollPathMapChunk(TerrainChunk& chunk);
    void PollPathMapSource(std::uint32_t nowMs);
    // The path map file's bytes, and the file written whole; 1 on success.
    void WritePathMap(platform::objects::MemoryStream& stream) const;
    int SavePathMap(const char* fileName) const;

  private:
    std::size_t Index(std::int32_t col, std::int32_t row) const {
        return static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    }
    bool HasCell(std::int32_t col, std::int32_t row) const { return !words_.empty() && InGrid(col, row); }
    // Writes the terrain layer's kind bits; true when they changed.
    bool SetTerrainKinds(std::int32_t col, std::int32_t row, std::uint8_t refused);
    void RewriteBlockerLayer(std::int32_t col, std::int32_t row, int kind);

    Terrain& terrain_;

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
    int buildHolds_ = 0;
    bool buildWaiting_ = false;
};

class HeldPathingBuilds {
  public:
    explicit HeldPathingBuilds(TerrainPathing& pathing) : pathing_(pathing) { pathing_.HoldWholeBuilds(); }
    ~HeldPathingBuilds() { pathing_.ReleaseWholeBuilds(); }
    HeldPathingBuilds(const HeldPathingBuilds&) = delete;
    HeldPathingBuilds& operator=(const HeldPathingBuilds&) = delete;

  private:
    TerrainPathing& pathing_;
};

}  // namespace tessera
