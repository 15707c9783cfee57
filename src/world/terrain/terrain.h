#pragma once
// The world's ground: a grid of grid points (TerrainCell) with heights, cliff levels, water, tiles
// and flags, cut into chunks of 4 x 4 cells for drawing and picking, with the grids derived from
// it: the pathing grid, the averaged height layers and the surface grid. There is one Terrain, the
// world (world_facade.h); the map editor uses the same object.
//
// Grid: `Width()` x `Height()` cells, (Width() + 1) x (Height() + 1) points row by row (point of
// column c, row r is c + r x (Width() + 1)); columns run along world X, rows along world Y, and the
// grid is centred on the world origin. Every four-value area is {min Y, min X, max Y, max X}.
//
// What the simulation reads here (ground heights, pathing flags, cell levels) comes from the grid
// points alone, never from what the view has built or sees.
//
// Terrain is a facade: each part owns its state in a file of its own (the grid and its chunks in
// terrain_grid.h, the cell undo records, tiles, cliffs and ramps, water, blight, shadows, decals,
// splats, deformations, weather, occluders, shading, pathing, height grids, camera bounds, the
// chunk drawing state). Callers reach a part through its accessor; what stays here works on the
// whole grid.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "model/terrain_model.h"
#include "world/terrain/terrain_blight.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_cell.h"
#include "world/terrain/terrain_cell_undo.h"
#include "world/terrain/terrain_chunk_drawing.h"
#include "world/terrain/terrain_cliffs.h"
#include "world/terrain/terrain_decals.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_height_grids.h"
#include "world/terrain/terrain_occluders.h"
#include "world/terrain/terrain_pathing.h"
#include "world/terrain/terrain_ramps.h"
#include "world/terrain/terrain_settled_grid_memo.h"
#include "world/terrain/terrain_shading.h"
#include "world/terrain/terrain_shadows.h"
#include "world/terrain/terrain_shaping.h"
#include "world/terrain/terrain_tile_list.h"
#include "world/terrain/terrain_water.h"
#include "world/undo_action.h"
#include "world/view/view_volume.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class TerrainGridOverlay;
class TerrainOutline;
class TerrainRenderCache;
class TerrainSelection;
struct VisibilitySource;
struct GroundEntry;
class TileDataTable;
class Terrain;
class TerrainDeformations;
class TimedSplatSet;
class WeatherGrid;
struct DeviceTexture;
struct GroundDecal;

// Change kinds that edits mark on chunks.
enum TerrainChange : std::uint16_t {
    kChangeHeights = 0x0001,
    kChangeWater = 0x0002,
    kChangeTiles = 0x0004,
    kChangeBoundary = 0x0008,
    kChangeBlight = 0x0010,
    kChangePathingChanged = 0x0020,
    kChangeArt = 0x0040,
    kChangeHeightLayers = 0x0080,
    kChangePathingStale = 0x0100,
    kChangeEverything = 0x8000,
};

// Option bits of the terrain.
enum TerrainOption : std::uint32_t {
    kOptionGroundDrawn = 0x0001,
    kOptionChunkLayersKept = 0x0002,
    kOptionPathingOverlay = 0x0004,
    kOptionBoundsDisplay = 0x0008,
    kOptionWaterShown = 0x0010,
    kOptionDiagnostic = 0x0040,
    kOptionShadows = 0x0080,
    kOptionShadowDecals = 0x0100,
    kOptionShading = 0x0200,
    kOptionBlightOverlay = 0x0400,
    kOptionBlightEffects = 0x0800,
    kOptionWeather = 0x1000,
    kOptionGroundMarks = 0x2000,
    kOptionSplats = 0x4000,
    kOptionEditorOverride = 0x8000,
};
inline constexpr std::uint32_t kDefaultTerrainOptions = 0x7D91;

// Chunk state bits.
enum TerrainChunkState : std::uint8_t {
    kChunkVisible = 0x01,
    kChunkBuilt = 0x02,
    kChunkShadowStale = 0x04,
    // The shading levels moved: the chunk's shading texels are made again.
    kChunkShadingStale = 0x08,
};

// Height parts of a grid point: the cliff level, the ramp lift, the timed deformation.
enum HeightParts : int {
    kHeightLevel = 1,
    kHeightRamp = 2,
    kHeightDeformation = 4,
    kHeightFull = 7,
    kHeightNoDeformation = 3,
    // GetCellHeight: the drawn ground mesh rather than the interpolated corners.
    kHeightMesh = 8,
};

// Quad interpolation of a cell: point relative to the quad's first corner, corners in the order
// (0, 0), (1, 0), (0, 1), (1, 1). Nothing happens when the point lies outside the quad; otherwise
// the height is added to point.z and, when asked, the blended corner normals (unit length) are
// written to normalOut.
void InterpolateQuadHeight(Vector3& point, const float corners[4], bool withNormal, Vector3* normalOut,
                           const Vector3* cornerNormals);
// A line along each vertex normal of the piece (terrain toggle 2, after the piece is drawn).
void DrawTerrainPieceNormals(const TerrainPiece& piece);
// One layer of a ground square: its tile, its atlas code (the full tile for the first, else the
// mask of the corners holding the tile) and the square's variation.
struct GroundSquareLayer {
    std::uint8_t tile = 0;
    std::uint32_t code = 0;
    std::uint8_t variation = 0;
};
// The square's layers, one per distinct tile among its corners, lowest tile first.
void CollectGroundSquareLayers(const TerrainGrid& grid, std::int32_t x, std::int32_t y,
                               std::vector<GroundSquareLayer>& out);
// Colour ramps: entries start..end blend c0 to c1 per byte channel (truncated); the 16-bit form
// keeps 4 bits per channel, rounded by adding 8 below 247.
void FillColorRamp32(std::uint32_t* colors, int start, std::uint32_t c0, int end, std::uint32_t c1);
void FillColorRamp16(std::uint16_t* colors, int start, std::uint32_t c0, int end, std::uint32_t c1);

// What stands on the terrain and must follow its changes (the placed-object manager, the editor's
// unit layer).
class TerrainDependent {
  public:
    virtual ~TerrainDependent() = default;
    // A grid point changed height or was replaced: what stands on it is placed again.
    virtual void RefreshObjectsAtPoint(std::int32_t point) = 0;
    // The pathing under the area changed.
    virtual void PathingChanged(const WorldRect& area) = 0;
    // The ground under the area moved: what stands there is placed again; the count placed.
    virtual int RefreshArea(const WorldRect& /*area*/) { return 0; }
    // After a paste or a turn of the terrain: the objects marked as no longer fitting are deleted.
    virtual void DeleteMarkedObjects(CompoundUndoAction* /*undo*/, bool /*quiet*/) {}
};

// Called while a map's files load (with null).
using WorldProgressCallback = void (*)(const char* text);
// The editor's value function and its context.
using WorldValueCallback = float (*)(void* context);

class Terrain {
  public:
    struct GridParams {
        std::int32_t width = 0;
        std::int32_t height = 0;
        char tileset = 0;
        std::uint8_t defaultTile = 0;
        std::uint8_t baseLevel = 0;
        // 0: no water; otherwise the water stands this many levels above the base level.
        std::int32_t waterOffset = 0;
        std::int32_t randomize = 0;
    };

    Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;
    ~Terrain();

    // --- Grid -----------------------------------------------------------------------------------

    // Drops everything that depends on the grid; a 0 x 0 terrain remains.
    void Clear();
    // A flat grid: sizes rounded up to multiples of 32 and kept within 32..kMaxGridSide.
    void SetUpGrid(const GridParams& params);
    // The grid of points and its chunks (terrain_grid.h).
    TerrainGrid& Grid() { return grid_; }
    const TerrainGrid& Grid() const { return grid_; }

    // --- Cell records and undo ------------------------------------------------------------------

    // Copies the record into the point, keeping its scratch mark, then marks the change.
    void SetCell(std::int32_t point, const TerrainCell& record, std::uint16_t changeBits);
    // 0 when the record equals the point's; otherwise records the change in the action (when one
    // is given), stores it, sets `modified` and returns 1.
    int SetCellWithUndo(std::int32_t point, const TerrainCell& record, TerrainUndoAction* action,
                        std::uint16_t changeBits);
    // ORs the bits into the chunks around the point (with the pathing bit for the kinds that move
    // pathing) and has what stands there placed again for whole-cell and water changes.
    void MarkCellChanged(std::int32_t point, std::uint16_t bits);
    void MarkCellChangedAt(const Vector3& point, std::uint16_t bits);
    // The decoded ground height plus the parts asked for.
    float GetCellHeightParts(const TerrainCell& cell, int parts) const;
    // Normal of a point from its neighbours, and of every point of a range (-1: to the end).
    void ComputeCellNormal(std::int32_t col, std::int32_t row);
    void UpdateNormals(std::int32_t col0, std::int32_t row0, std::int32_t col1, std::int32_t row1);
    bool IsModified() const { return modified_ != 0; }
    void SetModified(bool on) { modified_ = on ? 1 : 0; }

    // --- Camera bounds (terrain_camera_bounds.h) and the editor's resize -------------------------

    TerrainCameraBounds& CameraBounds() { return cameraBounds_; }
    const TerrainCameraBounds& CameraBounds() const { return cameraBounds_; }
    // The editor's map resize: cells added {bottom, left, top, right} (negative ones removed). The
    // new sides are kept within the map size limits and rounded to whole chunk rows of the grid;
    // 0, and nothing changes, when the grid would leave the world's index range.
    int Resize(const std::array<std::int32_t, 4>& cells);

    // --- Options and settings -------------------------------------------------------------------

    std::uint32_t Options() const { return options_; }
    void SetOption(std::uint32_t bit, bool on);
    // What depends on the bit is dropped or told; 0 for bits 2 and 4, 1 for the others.
    int Prepare(std::uint32_t bit);
    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    float MaxHeight() const { return maxHeight_; }
    float MinHeight() const { return minHeight_; }
    std::int32_t MaxLayer() const { return maxLayer_; }
    void SetProgressCallback(WorldProgressCallback callback) { progress_ = callback; }
    void SetValueCallback(WorldValueCallback callback, void* context) {
        valueCallback_ = callback;
        valueContext_ = context;
    }
    void SetPlacedObjectManager(TerrainDependent* manager) { placedObjects_ = manager; }
    void SetUnitLayer(TerrainDependent* layer) { unitLayer_ = layer; }
    TerrainDependent* PlacedObjectManager() const { return placedObjects_; }
    TerrainDependent* UnitLayer() const { return unitLayer_; }
    void SetFreeUnseenGeometry(bool on) { freeUnseenGeometry_ = on ? 1 : 0; }
    // Every chunk is rebuilt whole on the next frame.
    void RequestFullRefresh() { fullRefreshRequested_ = true; }
    // Total bytes; with a destination other than -1 also one report line per category.
    std::uint64_t ReportMemoryUsage(int destination, const char* fileName = nullptr) const;

    // --- Heights --------------------------------------------------------------------------------

    // Interpolated height of the cell under the point (0 outside, the far edge answered by the last
    // cell); with kHeightMesh the drawn ground: its mesh, or on cliff, ramp and shaped squares the
    // piece's surface.
    float GetCellHeight(const Vector3& point, int parts) const;
    float GetAverageHeight(const WorldRect& area) const;
    float GetCellSlopeAngle(std::int32_t col, std::int32_t row) const;
    // -3 surface grid, -2 ground without deformation, -1 full ground, n >= 0 height layer n.
    float GetSurfaceHeight(const Vector3& point, int selector) const;
    // The height layers (terrain_height_grids.h), and with withSurface the surface grid.
    void BuildHeightLayers(bool withSurface, int levels) {
        heightGrids_.BuildLayers(*this, levels);
        if (withSurface) heightGrids_.BuildSurface(*this);
    }
    TerrainHeightGrids& HeightGrids() { return heightGrids_; }
    const TerrainHeightGrids& HeightGrids() const { return heightGrids_; }

    // --- Height brush -----------------------------------------------------------------------------

    struct RandomHeightParams {
        std::int32_t randomize = 0;
        // Points with water in or around them keep their height.
        std::int32_t keepSpecialPoints = 0;
        std::int32_t amountPercent = 0;
        std::int32_t smoothingPasses = 0;
    };
    // Kinds 0 raise, 1 lower, 2 plateau (to the level the stroke took with takeLevel), 3 noise,
    // 4 smooth; one TerrainUndoAction joins undo when given.
    void ApplyHeightBrush(int kind, int size, bool square, bool takeLevel, const Vector3& centre,
                          bool alternate, CompoundUndoAction* undo);
    float BrushLevel() const { return brushLevel_; }
    void RandomizeHeights(const RandomHeightParams& params);
    // The heights a grid point's bare ground may take: the height limits and, below the slope
    // limit, its neighbours' heights; water is respected while the editor's water guard is on.
    void GetHeightLimitsAt(std::int32_t col, std::int32_t row, float& lowest, float& highest) const;
    void ClampHeightWithFalloff(std::int32_t col, std::int32_t row, TerrainUndoAction* action);
    // The slope repair from one point, spreading to the neighbours it moves (depth marks keep a
    // point from being visited again at the same or a greater depth).
    void ConstrainCellSlope(std::int32_t col, std::int32_t row, TerrainUndoAction* action, int depth);
    // Marks the grid points changed (heights) and places what stands over the area again; the count
    // of objects placed.
    int RefreshCellsInRect(const TerrainCellRect& rect);

    // --- Water (terrain_water.h) ------------------------------------------------------------------

    TerrainWater& Water() { return water_; }
    const TerrainWater& Water() const { return water_; }

    // --- Visibility shading (its levels and ramps: the part of terrain_shading.h) -------------

    // The game's record of what the local player sees (null: everything plain); the terrain does
    // not own it.
    void SetVisibilitySource(const VisibilitySource* source);
    // The per-frame step: targets of the chunks near the view, levels moved towards them, water and
    // decal tints, then the shading texels.
    void UpdateShading(float elapsed);
    // The level (0 plain .. 255 masked) of the cell under the point; usesShadowPalette tells that
    // the point's boundary marks take the shadow palette.
    int GetShadingLevelAt(const Vector3& point, bool* usesShadowPalette) const;
    // 4 in view, 2 fogged, 1 masked.
    int GetShadingClassAt(const Vector3& point) const;
    std::uint32_t GetShadingColorAt(const Vector3& point) const;
    int IsAreaMasked(const WorldRect& area) const;
    int IsGridPointHidden(std::int32_t col, std::int32_t row) const;
    const std::vector<TerrainChunk*>& ShadingChunks() const { return shadingChunks_; }
    // The levels, their ramps and the switches that choose them (terrain_shading.h).
    TerrainShading& Shading() { return shading_; }
    const TerrainShading& Shading() const { return shading_; }
    // Sets the window over the shading list and fills its shading texels.
    void UpdateShadowTextures();
    const TexelRect& CombinedArea() const { return combinedArea_; }
    const std::vector<std::uint8_t>& ShadingTexels() const { return shadingTexels_; }

    // --- Shadow map (terrain_shadows.h) -----------------------------------------------------------

    TerrainShadows& Shadows() { return shadows_; }
    const TerrainShadows& Shadows() const { return shadows_; }

    // --- Occluders (terrain_occluders.h) ----------------------------------------------------------

    TerrainOccluders& Occluders() { return occluders_; }
    const TerrainOccluders& Occluders() const { return occluders_; }

    // --- Deformations, weather, decals and splats -------------------------------------------------

    TerrainDeformations& GetDeformations();
    const TerrainDeformations* Deformations() const { return deformations_.get(); }
    WeatherGrid& GetWeatherGrid();
    WeatherGrid* FindWeatherGrid() { return weather_.get(); }

    TerrainDecals& Decals() { return decals_; }
    const TerrainDecals& Decals() const { return decals_; }

    TimedSplatSet& GetTimedSplats();
    void AdvanceTimedSplats(float elapsed);
    void DrawTimedSplats();

    // --- Chunks, visibility, drawing and picking ------------------------------------------------

    // Sizes the chunk array to the grid and sets every chunk up afresh (dirty, not built).
    void BuildChunks();
    void MarkAllChunks(std::uint16_t bits);
    // Build mask 0, 1, 3 or 7 for levels 0 to 3; option 0x0002 follows it.
    void SetChunkBuildLevel(int level);
    void BuildChunkGeometry(TerrainChunk& chunk);
    void BuildAllChunkGeometry();
    // Chunks whose corner range holds the point (each once).
    void CollectCellChunks(std::int32_t x, std::int32_t y, std::vector<TerrainChunk*>& list);
    void Update(const ViewVolume& view);
    void Animate(float elapsed);
    void DrawChunks();
    void DrawGround();
    // The nearest hit of the ray from start towards end on the visible chunks.
    bool Pick(const Vector3& start, const Vector3& end, Vector3* hitOut, float* distanceOut) const;
    const ViewVolume& View() const { return view_; }
    // The chunks seen, their mesh cache and the counts of the last draw (terrain_chunk_drawing.h).
    const TerrainChunkDrawing& Drawing() const { return drawing_; }

    // --- Terrain file ---------------------------------------------------------------------------

    // The map's terrain file (base name plus the terrain extension) and, beside it, its flag-byte
    // file; non-zero on success. A missing or refused file leaves the terrain as it was.
    int Load(const char* baseName);
    int Save(const char* baseName);
    // 1 on success; a refused file leaves the terrain as it was.
    int ReadStream(platform::objects::MemoryStream& stream);
    int WriteStream(platform::objects::MemoryStream& stream);
    bool IsLoading() const { return loading_; }

    // --- Tile list (terrain_tile_list.h) ----------------------------------------------------------

    TerrainTileList& TileList() { return tileList_; }
    const TerrainTileList& TileList() const { return tileList_; }

    // --- Blight (terrain_blight.h) ---------------------------------------------------------------

    TerrainBlight& Blight() { return blight_; }
    const TerrainBlight& Blight() const { return blight_; }

    // --- Cliff types (the part of terrain_cliffs.h) and levels ------------------------------------

    TerrainCliffs& Cliffs() { return cliffs_; }
    const TerrainCliffs& Cliffs() const { return cliffs_; }

    bool ReplaceCliffType(TypeCode oldCode, TypeCode newCode);
    bool IsDrawnAsPiece(std::int32_t x, std::int32_t y) const;
    void GetSquareLevelRange(std::int32_t x, std::int32_t y, int& lowest, int& highest) const;
    // The first of the corner's four squares whose first corner a terrain-shaping doodad covers.
    bool FindShapingSquareAtCorner(std::int32_t x, std::int32_t y, std::int32_t& squareX,
                                   std::int32_t& squareY) const;
    void FinishCliffEdit(const TerrainCellRect& rect, std::vector<TerrainChunk*>& chunks,
                         TerrainUndoAction* action, CompoundUndoAction* undoGroup, int cliffType);
    void LimitAllLevelSteps();

    // --- Pieces ---------------------------------------------------------------------------------

    void BuildChunkPieces(TerrainChunk& chunk);
    void CreateCliffPiece(std::int32_t x, std::int32_t y, const int levels[4], int cliffIndex, int variation,
                          std::vector<TerrainPiece>& pieces);
    int CountCliffModelVariations(int cliffIndex, const int relative[4]);
    void RefreshChunkPieces(TerrainChunk& chunk);
    // The ground's timed deformation under the vertex added to its height (when it moves it by at
    // least the tolerance; true then). With snap, a vertex at a square's corner takes that corner's
    // deformation exactly, so pieces meeting there stay joined.
    bool FitVertexToGround(Vector3& vertex, bool snap) const;
    // Vertices of each piece and of the pieces at its four neighbouring squares that lie together
    // share one normal (terrain toggle 4, when the chunk's pieces are built).
    void SmoothPieceNormals(TerrainChunk& chunk);
    void SetCliffGroundTiles(TerrainChunk& chunk);
    // Device buffers for pieces and ground meshes while on.
    void SetVertexBufferOption(bool on);

    // --- Ramps (terrain_ramps.h) ----------------------------------------------------------------

    TerrainRamps Ramps() const { return TerrainRamps(grid_, settled_ ? &settled_->letters : nullptr); }

    // --- Terrain-shaping doodads (terrain_shaping.h) -----------------------------------------------

    TerrainShaping& Shaping() { return shaping_; }
    const TerrainShaping& Shaping() const { return shaping_; }

    // --- Ground tile geometry -------------------------------------------------------------------

    void BuildChunkGround(TerrainChunk& chunk);
    // The texture rectangle (top v, left u, bottom v, right u) of a full-tile variation, for the
    // editor's tile palette; cellPixels -1 means 64.
    std::array<float, 4> GetTileVariationRect(int variation, bool extended, int cellPixels) const;

    // --- Editor tools (terrain_selection.h, terrain_grid_overlay.h) --------------------------------

    TerrainSelection* Selection() { return selection_.get(); }
    TerrainGridOverlay& GridOverlay();
    // The display mode the editor's preference 8 chooses (-1: none); read at construction and
    // again when the preference changes.
    void ReadDisplayMode();
    int DisplayMode() const { return displayMode_; }
    void RefreshOutlineHeights();
    const TerrainOutline* PlayableOutline() const { return playableOutline_.get(); }
    // The editor's minimap (terrain_minimap.h): one colour word per grid point of the rectangle,
    // rows of the rectangle's width.
    void RenderMinimapImage(const TexelRect& rect, std::uint32_t* pixels, std::uint32_t flags);

    // --- Pathing grid (terrain_pathing.h) ---------------------------------------------------------

    TerrainPathing& Pathing() { return pathing_; }
    const TerrainPathing& Pathing() const { return pathing_; }

    // --- Shared by the terrain's parts ---------------------------------------------------------

    // The game's tile table, or null when there is none.
    const TileDataTable* TileTable() const;
    bool IsCliffQuad(std::int32_t col, std::int32_t row) const;

  private:
    // While one lives, what the terrain works out from the grid is remembered (SettledGridMemo):
    // for the set-up after a load and for a build of every chunk, which change no level or ramp
    // flag.
    class SettledGridPass {
      public:
        explicit SettledGridPass(Terrain& terrain) : terrain_(terrain), outer_(terrain.settled_ == nullptr) {
            if (!outer_) return;
            terrain_.settled_ = std::make_unique<SettledGridMemo>();
            terrain_.settled_->letters.assign(terrain_.grid_.CellCount(), 0);
        }
        ~SettledGridPass() {
            if (outer_) terrain_.settled_.reset();
        }
        SettledGridPass(const SettledGridPass&) = delete;
        SettledGridPass& operator=(const SettledGridPass&) = delete;

      private:
        Terrain& terrain_;
        // A pass inside another leaves the memo to the outer one.
        const bool outer_;
    };
    // A piece model's meshes, through the pass's memo while there is one.
    bool LoadPieceModel(const char* path, std::vector<TerrainModelMesh>& out) {
        return LoadTerrainModelOnce(settled_.get(), path, out);
    }
    // ComputeCellNormal with the full height of a ramp point (as GetCellHeightParts gives it)
    // taken from fullHeight(cell), so that a range can work each one out once.
    template <typename FullHeight>
    void ComputeCellNormalWith(std::int32_t col, std::int32_t row, const FullHeight& fullHeight);
    // The parts own their state and run these steps on the whole.
    friend class TerrainBlight;
    friend class TerrainCameraBounds;
    friend class TerrainCliffs;
    friend class TerrainPathing;
    friend class TerrainShadows;
    friend class TerrainShaping;
    friend class TerrainTileList;
    friend class TerrainWater;

    bool IsGroundDrawn() const;
    // The plateau height the next brush call keeps (the water brush flattens the ground under it).
    void SetBrushLevel(float level) { brushLevel_ = level; }
    // The levels of every cell: masked in the game, plain in the editor.
    void AllocShadingMaps();
    const TexelRect& DirtyArea() const { return dirtyArea_; }
    bool IsCliffSquare(std::int32_t x, std::int32_t y) const;
    void GetSquareCliffType(std::int32_t x, std::int32_t y, int& type, int& variation) const;
    void GetLevelLimits(std::int32_t x, std::int32_t y, int& lowest, int& highest) const;
    void LimitLevelStepsInChunks(const std::vector<TerrainChunk*>& chunks, int type,
                                 TerrainUndoAction* action);
    void PlacePieceMeshes(TerrainPiece& piece, bool withNormals);
    const TerrainPiece* FindPieceAt(std::int32_t x, std::int32_t y) const;
    TerrainPiece* FindPieceAt(std::int32_t x, std::int32_t y);
    void SetCliffGroundTilesInChunks(const std::vector<TerrainChunk*>& chunks);
    void CompleteRampCorners(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* action);
    bool AllRampsValid(const std::vector<TerrainChunk*>& chunks) const;
    // The editor's outline of the playable area (the bounds inset by the outer margins), in
    // standard colour 12; made when the camera bounds are set, null in the game.
    void UpdatePlayableOutline();
    // Every chunk's shading targets are asked again.
    void MarkAllShadingTargetsStale();

    // Steps of the terrain's own operations.
    bool IsDiagnosticDrawing() const;
    // Height of the ground triangles of the cell under the point, as the chunk mesh draws them.
    float GetChunkMeshHeight(const Vector3& point) const;
    // The surface of the piece under the point, or the cell height where no piece was built (what
    // the view draws: never for the simulation).
    float GetCliffSurfaceHeight(const Vector3& point) const;
    void RebuildHeightLayers();
    void ClampChunkHeights(const TerrainChunk& chunk, TerrainUndoAction* action);
    void ClampChunkHeightsList(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* action);
    void ClampChunkHeightsAll();
    void ConstrainChunkSlopes(const TerrainChunk& chunk, TerrainUndoAction* action);
    // Every chunk of the list, then every depth mark cleared.
    void ConstrainSlopes(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* action);
    // Zeroes the shading clock and builds the ramps.
    void InitShading();
    void BuildShadingRamps();
    bool IsShadingEnabled() const { return (options_ & kOptionShading) != 0; }
    // The 4 x 4 texels per cell of the stale chunks of the shading list, into the texel window.
    void BuildShadingTexels();
    void DestroyTimedSplats();
    void InitChunk(TerrainChunk& chunk, std::int32_t column, std::int32_t row);
    void FreeChunkGeometry(TerrainChunk& chunk);
    void UpdateChunkBounds(TerrainChunk& chunk);
    // Once a frame after the visible list is made: device data follows visibility, and visible
    // chunks do the work their dirty bits ask.
    void RefreshVisibleChunks();
    void RefreshChunk(TerrainChunk& chunk);
    void RebuildChunkHeights(TerrainChunk& chunk);
    void SyncChunkBuffers();
    void UploadChunkGround(TerrainChunk& chunk);
    // Every chunk without its ground mesh gets it, with progress; 1.
    int UploadAllChunkGround();
    void ReleaseChunkCacheSlots(TerrainChunk& chunk, bool keepGround);
    void UpdateVisibleChunks(const ViewVolume& view);
    void DrawChunk(const TerrainChunk& chunk);
    void DrawChunkLayer(const GroundLayer& layer, int blendMode, bool bindTexture);
    bool PickChunk(const TerrainChunk& chunk, const Vector3& origin, const Vector3& direction,
                   float* distanceOut) const;
    void SetLayerRecordSetMode(int mode);
    void ShiftAllLevels(int delta);
    // Squares of the rectangle (ends included).
    void GetAreaLevelRange(const TerrainCellRect& squares, int& lowest, int& highest) const;
    bool FindCliffSquareAtCorner(std::int32_t x, std::int32_t y, std::int32_t& squareX,
                                 std::int32_t& squareY) const;
    void LimitLevelSteps(std::int32_t x, std::int32_t y, int type, TerrainUndoAction* action, int depth);
    void AddCliffPiece(std::int32_t x, std::int32_t y, std::vector<TerrainPiece>& pieces);
    void FormatCliffModelName(int cliffIndex, const int relative[4], int variation, char* buffer,
                              std::size_t size) const;
    // The chunk's one-square pieces whose meshes all take device buffers become one piece over
    // their squares, one mesh per texture (outside the editor, with debug flag 5); placing it
    // again puts every vertex where its own piece had it.
    void MergeChunkCliffPieces(TerrainChunk& chunk);
    void GetPieceBounds(const TerrainPiece& piece, Vector3& centre, float& radius) const;
    bool RayHitsPiece(const TerrainPiece& piece, const Vector3& origin, const Vector3& direction,
                      float& distance) const;
    void DrawCliffPieces();
    void AddRampPiece(std::int32_t x, std::int32_t y, std::vector<TerrainPiece>& pieces);
    void PlaceRampPiece(TerrainPiece& piece, bool withNormals);
    void DropInvalidRampCorners(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* action);
    // The chunk's blight overlay: one piece per square with a blighted corner, by the corners'
    // mask (no layer without blight).
    void BuildChunkBlightOverlay(TerrainChunk& chunk);
    void FillChunkGroundVertices(TerrainChunk& chunk, bool uploadLayers);
    // The editor's selection and clipboard: made only while the editor mode is on.
    void InitSelection();
    void DestroySelection();

    friend class TerrainCellChange;

    void ReadGameConstants();
    void ReleaseChunks();
    int CornerLevel(std::int32_t x, std::int32_t y) const { return grid_.GetCellAt(x, y)->Level(); }
    // The undoable write of one changed point (dirty bits 0x8000).
    void WritePoint(const TerrainCell& record, TerrainUndoAction* action);

    // Heights.
    float SmoothTarget(std::int32_t col, std::int32_t row, bool alternate) const;
    bool ConstrainPoint(std::int32_t col, std::int32_t row, TerrainUndoAction* action, int depth);
    // Shading.
    int ShadingTargetOfCell(std::int32_t col, std::int32_t row) const;

    // Terrain file.
    bool ReadHeaderPart(platform::objects::MemoryStream& stream, std::int32_t version);
    bool ReadCells(platform::objects::MemoryStream& stream, std::int32_t version);
    static void ReadCell(platform::objects::MemoryStream& stream, TerrainCell& cell);
    static void ReadCellOld(platform::objects::MemoryStream& stream, std::int32_t version, TerrainCell& cell);

    // Cliff levels.
    void SpreadCliffTypeFrom(std::int32_t x, std::int32_t y, TerrainUndoAction* action, int depth);
    void SpreadCliffTypeInChunks(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* action);
    void MarkRectScratch(const TerrainCellRect& rect);
    void ClearScratchMarks();
    void FinishHeights(const std::vector<TerrainChunk*>& chunks);

    // Pieces.
    void TransformPiece(TerrainPiece& piece, const Vector3& position, float angle, bool withNormals);
    void FitPieceToGround(TerrainPiece& piece, bool snap);
    void UploadPieceBuffers(TerrainChunk& chunk, bool force);
    void ReleasePieceBuffers(TerrainChunk& chunk);
    void AddChunkShapingPieces(TerrainChunk& chunk) { shaping_.AddChunkPieces(*this, chunk); }

    // Ground tiles.
    void BuildGroundLayer(TerrainChunk& chunk, GroundLayer& layer, const std::vector<GroundEntry>& entries,
                          std::size_t first, std::size_t count);
    void UploadChunkGroundLayers(TerrainChunk& chunk);

    // Grid and options.
    int mode_ = 1;
    TerrainGrid grid_;
    TerrainTileList tileList_{*this};
    TerrainChunkDrawing drawing_;
    TerrainBlight blight_{*this};
    bool loading_ = false;
    TerrainCliffs cliffs_;
    TerrainShaping shaping_;
    std::unique_ptr<SettledGridMemo> settled_;

    TerrainPathing pathing_{*this};

    // Heights and the height brush.
    TerrainHeightGrids heightGrids_;
    float brushLevel_ = 0.0f;
    std::vector<float> brushScratch_;

    TerrainWater water_{*this};

    // Visibility shading.
    TerrainShading shading_;
    std::vector<TerrainChunk*> shadingChunks_;
    TexelRect combinedArea_;
    TexelRect dirtyArea_;
    std::vector<std::uint8_t> shadingTexels_;

    TerrainShadows shadows_{*this};

    TerrainOccluders occluders_{*this};

    // Deformations, weather, decals and splats.
    std::unique_ptr<TerrainDeformations> deformations_;
    std::unique_ptr<WeatherGrid> weather_;
    TerrainDecals decals_{*this};
    std::unique_ptr<TimedSplatSet> splats_;

    // Camera bounds.
    TerrainCameraBounds cameraBounds_{*this};

    // Neighbours and callbacks.
    TerrainDependent* placedObjects_ = nullptr;
    TerrainDependent* unitLayer_ = nullptr;
    WorldProgressCallback progress_ = nullptr;
    WorldValueCallback valueCallback_ = nullptr;
    void* valueContext_ = nullptr;

    // View.
    ViewVolume view_;
    int modified_ = 0;
    int freeUnseenGeometry_ = 1;
    std::uint32_t frameCounter_ = 0;
    bool fullRefreshRequested_ = false;
    int refreshLayer_ = -1;
    int displayMode_ = -1;
    std::uint32_t options_ = kDefaultTerrainOptions;

    // Editor tools.
    std::unique_ptr<TerrainSelection> selection_;
    std::unique_ptr<TerrainGridOverlay> gridOverlay_;
    std::unique_ptr<TerrainOutline> playableOutline_;

    // Limits from the game constants.
    float maxSlopeAngle_ = 0.0f;
    float slopeTangent_ = 0.0f;
    float maxHeight_ = 0.0f;
    float minHeight_ = 0.0f;
    std::int32_t maxLayer_ = 0;
    std::array<float, 4> smoothing_{};
};

}  // namespace tessera
