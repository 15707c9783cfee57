#pragma once
// The records of the terrain's water: the water type of the map's tileset with its animation
// state, the mesh each chunk keeps per water type, and the wave models placed along shores.
//
// Water itself is a property of grid points (the water flag and a water level in the height
// code); these records only make it visible and animated. The terrain owns one TerrainWater
// (Terrain::Water()): the part keeps the water types, the depth constants and colour ramp, the
// drawing scratch and the shore-model switches, and reads the grid points of the terrain it belongs
// to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "world/placed/placed_model.h"

namespace tessera {

struct WaterType {
    TypeCode code = 0;
    char textureName[260] = {};
    // Field 0 of the table times the layer height: added to a point's water level to give the surface.
    float heightOffset = 0.0f;
    // Cells covered by one texture repeat.
    std::int32_t repeat = 1;
    // {u, v, height}: u and v in texture repeats (per second for the speed), height in world units.
    float maximum[3] = {};
    float minimum[3] = {};
    float speed[3] = {};
    // The texture offset bounces between minimum and maximum, or wraps by one repeat.
    bool bounceU = false;
    bool bounceV = false;
    std::vector<TextureRef> textures;
    std::int32_t startFrame = 0;
    float frameRate = 1.0f;
    std::int32_t blendMode = 0;
    std::int32_t textureMode = 9;

    // Animation state, advanced once per drawn frame.
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float offsetHeight = 0.0f;
    std::int32_t directionU = 1;
    std::int32_t directionV = 1;
    std::int32_t directionHeight = 1;
    float time = 0.0f;
    std::int32_t frame = 0;
};

struct TexCoord2 {
    float u = 0.0f;
    float v = 0.0f;
};

// A wave model on a shore quad.
struct ShoreModel {
    platform::objects::RefPtr<PlacedModel> model;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Radians about the up axis.
    float angle = 0.0f;
};

// One chunk's quads of one water type: four vertices and six indices per quad.
struct WaterMesh {
    std::vector<Vector3> positions;
    std::vector<TexCoord2> texCoords;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint16_t> indices;
    // Kept on the chunk's first mesh only.
    std::vector<ShoreModel> shoreModels;
};

// Corner k of a cell quad (column c, row r) is grid point (c + kQuadCornerX[k], r + kQuadCornerY[k]);
// corners 0 and 3 lie diagonally opposite, so the quad's two triangles are 0 1 2 and 2 1 3. Each
// corner has its own bit of a corner mask.
inline constexpr std::int32_t kQuadCornerX[4] = {0, 1, 0, 1};
inline constexpr std::int32_t kQuadCornerY[4] = {0, 0, 1, 1};
inline constexpr std::uint8_t kQuadCornerBit[4] = {1, 2, 4, 8};

class CompoundUndoAction;
class Terrain;
struct TerrainCell;
class TerrainUndoAction;
struct TerrainChunk;
struct ViewVolume;
struct WorldRect;

class TerrainWater {
  public:
    explicit TerrainWater(Terrain& terrain) : terrain_(terrain) {}
    TerrainWater(const TerrainWater&) = delete;
    TerrainWater& operator=(const TerrainWater&) = delete;

    // --- Types and colours ------------------------------------------------------------------

    // The map's water types (none until a grid point has water); reload frees them first.
    int SetUpWater(bool reload);
    void FreeWaterTypes() { types_.clear(); }
    static void LoadWaterType(TypeCode code, WaterType& type);
    const std::vector<WaterType>& WaterTypes() const { return types_; }
    // The deep-water depth of the game constants (the other depths come with the colour ramp).
    void ReadDeepWaterDepth();
    void BuildWaterColourRamp();
    std::uint32_t GetWaterColour(float depth) const;
    const std::array<std::uint32_t, 256>& WaterColourRamp() const { return ramp_; }
    std::uint32_t WaterShadeColour() const { return shadeColour_; }
    float DeepWaterDepth() const { return deepWaterDepth_; }
    // The surface offset of a water type; 0 without it.
    float WaterHeightOffset(std::size_t type) const {
        return type < types_.size() ? types_[type].heightOffset : 0.0f;
    }
    // The first type's highest bob.
    float GetWaterHeightMaximum() const { return types_.empty() ? 0.0f : types_.front().maximum[2]; }

    // --- Queries ----------------------------------------------------------------------------

    // Grid point under water deeper than minimumDepth.
    bool IsCellUnderWater(const TerrainCell& cell, std::size_t type, float minimumDepth) const;
    bool QuadHasWater(std::int32_t col, std::int32_t row, std::size_t type) const {
        return CountWaterCorners(col, row, type) > 0;
    }
    int CountWaterCorners(std::int32_t col, std::int32_t row, std::size_t type) const;
    // 0 dry, 1 shallow, 2 deep.
    int GetWaterDepthClass(std::int32_t col, std::int32_t row) const;
    // 1 and the surface height when the point lies strictly inside the bounds over water.
    int GetWaterSurfaceAt(const Vector3& point, float& height) const;
    int GetCellWaterLevel(std::int32_t col, std::int32_t row, float& level) const;
    // The first water point of the 3 x 3 block around (col, row): 1 and its water level.
    int FindWaterAround(std::int32_t col, std::int32_t row, float& level) const;
    // Levels of water over the point, rounded up; 0 for none.
    int GetWaterDepthLevels(std::int32_t col, std::int32_t row) const;
    bool TestWaterArea(const WorldRect& area, std::vector<std::uint8_t>* mask) const;

    // --- Meshes, animation and drawing --------------------------------------------------------

    void BuildChunkWater(TerrainChunk& chunk) const;
    static void FreeChunkWater(TerrainChunk& chunk);
    // Per frame: the surface bobs, the textures scroll and step their frames.
    void AnimateWater(const ViewVolume& view, float elapsed);
    void DrawChunkWater(const TerrainChunk& chunk, std::size_t type);
    // The water of the visible chunks, last type first (option 0x0010).
    void QueueWater();
    void DrawWater();

    // --- Shore models -------------------------------------------------------------------------

    // Each switch marks every chunk's art when it changes.
    void SetShoreModels(bool on);
    void SetCliffShoreModels(bool on);
    void SetOpenShoreModels(bool on);
    bool ShoreModelsOn() const { return shoreModels_; }
    bool CliffShoreModelsOn() const { return cliffShoreModels_; }
    bool OpenShoreModelsOn() const { return openShoreModels_; }
    bool ShoreModelsEnabled() const { return shoreModels_ && (cliffShoreModels_ || openShoreModels_); }
    void PlaceShoreModels(TerrainChunk& chunk) const;
    static void FreeShoreModels(TerrainChunk& chunk);
    void FreeAllShoreModels();
    void UpdateShoreModels() const;
    void FlushShoreModels();
    void UpdateShoreModelFog(TerrainChunk& chunk) const;

    // --- The editor's brush and the repair ------------------------------------------------------

    // The editor's water brush: kind 5 deep water, 6 shallow, higher kinds at the centre's level.
    void PaintWater(int kind, TypeCode cliffCode, int size, bool square, bool setLevels,
                    const Vector3& position, CompoundUndoAction* undo);
    // Water repair after cliff edits (only while the editor's water guard is on), then the cliff
    // repair of the same chunks.
    void FixWater(const std::vector<TerrainChunk*>& chunks, int cliffIndex, TerrainUndoAction* action);
    void FixChunkWater(const TerrainChunk& chunk, int cliffIndex, TerrainUndoAction* action);
    // Water over every point whose ground lies below the first water type's surface.
    void FloodLowGround();

  private:
    // Sets the switch; when it changed, every chunk's art is marked.
    void Switch(bool& value, bool on);
    bool HasUnequalNeighbour(std::int32_t col, std::int32_t row, float level) const;
    void ApplyShoreModelFrame(ShoreModel& shore) const;

    Terrain& terrain_;

    std::vector<WaterType> types_;
    float deepWaterDepth_ = 0.0f;
    float shoreDepth_ = 0.0f;
    float minimumDepth_ = 0.0f;
    float maximumDepth_ = 1.0f;
    float middleDepth_ = 0.5f;
    std::uint32_t shadeColour_ = 0xFFFFFFFFu;
    std::array<std::uint32_t, 256> ramp_{};
    // Drawing scratch shared by every chunk: grown, never shrunk.
    std::vector<Vector3> positions_;
    std::vector<TexCoord2> texCoords_;
    std::vector<std::uint32_t> colours_;
    // What the first call of a brush stroke took from its centre.
    int brushLayer_ = 0;
    float brushGround_ = 0.0f;
    float brushLevel_ = 0.0f;
    bool shoreModels_ = true;
    bool cliffShoreModels_ = true;
    bool openShoreModels_ = false;
};

}  // namespace tessera
