#pragma once
// A line grid drawn over the terrain, chunk by chunk, as a display aid: each chunk's outline,
// lines on every cell edge, lines every quarter cell, small markers on flagged corners and, for
// debugging, the corner normals. One of four display modes shows more or less of it; it follows
// a chosen height surface and is rebuilt when the chunk's heights change.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

class Terrain;
struct TerrainChunk;
struct TerrainCell;

// Display bits of the grid overlay.
enum GridOverlayBits : std::uint8_t {
    kGridOutline = 0x01,
    kGridCellLines = 0x02,
    kGridQuarterLines = 0x04,
};

struct GridOverlayMesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<float> texCoords;
    // A outline, B cell lines, C quarter lines, D corner markers (triangles), E normals.
    std::vector<std::uint16_t> outline;
    std::vector<std::uint16_t> cellLines;
    std::vector<std::uint16_t> quarterLines;
    std::vector<std::uint16_t> markers;
    std::vector<std::uint16_t> normalLines;
};

// The standard colour of an editor colour preference value (1 to 22); -1 for any other value.
int GridPreferenceColour(int value);

class TerrainGridOverlay {
  public:
    explicit TerrainGridOverlay(Terrain& terrain) : terrain_(terrain) {}

    int Mode() const { return mode_; }
    std::uint8_t Bits() const { return bits_; }
    // 0 nothing, 1 outlines, 2 with cell lines and markers, 3 with quarter lines as well.
    void SetGridOverlayMode(int mode);
    void CycleGridOverlayMode();
    bool IsOn() const { return bits_ != 0; }
    int HeightSelector() const { return heightSelector_; }
    // -3 to 3 (a GetSurfaceHeight selector); every chunk's heights are marked changed.
    void SetGridHeightSelector(int selector);

    void BuildGridOverlay(const TerrainChunk& chunk);
    void DrawGridOverlay(const TerrainChunk& chunk);
    // Every visible chunk's grid.
    void DrawGridOverlays();
    // Null when there is none and create is false.
    GridOverlayMesh* GetGridOverlay(const TerrainChunk& chunk, bool create);
    bool HasGridOverlay(const TerrainChunk& chunk) const;
    void FreeGridOverlay(const TerrainChunk& chunk);
    void FreeAllGridOverlays() { meshes_.clear(); }

    // Water corners while toggle 9 is on, else ramp corners.
    bool CellHasGridMarker(const TerrainCell& cell) const;
    // The corner's place and full height, lifted.
    Vector3 GetCellGridPoint(const TerrainCell& cell) const;

    // Line colours: the editor's preferences in the editor, fixed ones in the game.
    int OutlineColour() const;
    int CellLineColour() const;
    int QuarterLineColour() const;

  private:
    std::size_t ChunkIndex(const TerrainChunk& chunk) const;
    bool Ready() const;

    Terrain& terrain_;
    int mode_ = 0;
    std::uint8_t bits_ = 0;
    int heightSelector_ = -1;
    // One per chunk, in chunk order, made on first use.
    std::vector<std::unique_ptr<GridOverlayMesh>> meshes_;
};

}  // namespace tessera
