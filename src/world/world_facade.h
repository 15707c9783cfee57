#pragma once
// The world facade: the one world (the Terrain itself), the record of world-wide singletons beside
// it, and the free functions through which the rest of the program asks the world for ground
// heights, cell levels, bounds, ray hits and normals, and switches its display options. Every call
// fetches the world anew; nothing keeps the pointer.

#include <array>
#include <cstdint>
#include <memory>

#include "base/real.h"
#include "base/vector3.h"
#include "world/terrain/terrain.h"

namespace tessera {

class DoodadLayer;
class GroundMarkBatch;
class ModelEffectList;
class PlacedObjectTerrain;
class TexturedEffectManager;
class WorldTextManager;
class PlatformList;
class RaisedSurfaceList;
struct VisibilitySource;

// First step of the start callback: switches the wait panels off.
void PrepareWorldFacade();
// The stop hook: unloads the map (the world and every other entry of the world record go; the next
// accessor makes them anew) and empties the map information and header caches.
void ReleaseWorldFacade();

struct WorldRecord {
    WorldRecord();
    ~WorldRecord();
    std::uintptr_t mapArchive = 0;
    std::unique_ptr<Terrain> terrain;
    std::unique_ptr<PlatformList> platforms;
    std::unique_ptr<RaisedSurfaceList> raisedSurfaces;
    // The placed objects of the loaded map, over the terrain as they see it (world_map_load.h).
    std::unique_ptr<PlacedObjectTerrain> placedTerrain;
    std::unique_ptr<DoodadLayer> doodads;
    // The world's effects, each made on first use (ground_marks.h, model_effects.h,
    // textured_effects.h).
    std::array<std::unique_ptr<GroundMarkBatch>, 5> groundMarks;
    std::unique_ptr<ModelEffectList> modelEffects;
    std::unique_ptr<WorldTextManager> worldText;
    std::unique_ptr<TexturedEffectManager> texturedEffects;
};
WorldRecord& GetWorldRecord();

// The world, made on first use (null only when it cannot be made).
Terrain* GetWorld();
// The world when it exists; never makes it.
Terrain* FindWorld();
// The walkable platforms, an empty list made on first use.
PlatformList* GetPlatformHelper();
// Puts a list of platforms in place of the current one (the platform layer, and tests).
void InstallPlatformList(std::unique_ptr<PlatformList> platforms);
// The structures' raised surfaces, an empty list made on first use.
RaisedSurfaceList* GetRaisedSurfaces();

// --- Ground queries ----------------------------------------------------------------------------

// The ground height under (x, y) for a selector (-1 ground, -2 ground without deformations, -3
// surface grid, n >= 0 height layer n). Deformations are left out where the local player does not
// see the ground, so the simulation reads -2 (or a layer), never -1. A platform strictly above it replaces it
// for selectors -1 and -2, and for the others when includePlatforms is set; onPlatform (when given) tells
// which.
float GetGroundHeight(int selector, std::int32_t* onPlatform, float x, float y,
                      std::int32_t includePlatforms);
// 1 when the ray from start towards through meets visible ground or a platform within the pick
// distance; the nearer hit's distance (the platform's on a tie). Nothing is written on a miss.
std::int32_t WorldRayTest(const Vector3& start, const Vector3& through, float* distance);
// The normal of the grid point nearest (x, y); out stays as it is outside the grid.
void GetGroundNormal(Vector3& out, float x, float y);
// The larger of the terrain level and the highest covering platform's level; -1 outside the
// pathing grid unless a platform covers the cell.
std::int32_t GetCellLevel(std::int32_t column, std::int32_t row);
// Min Y, min X, max Y, max X.
void GetWorldBounds(float out[4]);
void GetWorldBoundsReal(Real out[4]);
char GetWorldTileset();
float GetWorldMaxHeight();
float GetWorldMinHeight();
// The same two limits: the terrain keeps one value of each, which its bounds share.
float GetWorldMaxHeightCopy();
float GetWorldMinHeightCopy();

// --- Settings other subsystems install ---------------------------------------------------------

void WorldSetProgressCallback(WorldProgressCallback callback);
void WorldSetValueCallback(WorldValueCallback callback, void* context);
void WorldSetTerrainMode(int mode);
void* WorldSetPathMapSourceContext(void* context);
void WorldRaiseSurfaceArea(const WorldRect& area, float margin);
void WorldSpreadSurfaceGrid();

// --- Display switches: each changes one option bit, then lets the terrain prepare for it. -------

void WorldToggleGroundDrawn();
void WorldToggleChunkLayersKept();
void WorldTogglePathingOverlay();
void WorldToggleWaterShown();
void WorldToggleShading();
void WorldSetShading(int on);

// --- The terrain's parts, one call each ---------------------------------------------------------

// 1 and the water surface's height over water strictly inside the bounds.
std::int32_t WorldGetWaterHeight(const Vector3& point, float& height);
// Whether an effect's ground variant may show at the point.
std::int32_t WorldTileAcceptsGroundEffect(const Vector3& point);
// The shore models: all of them, those on open shores, those along cliffs. The setters of all of
// them do nothing without a world.
void WorldSetShoreModels(std::int32_t on);
void WorldSetOpenShoreModels(std::int32_t on);
void WorldSetCliffShoreModels(std::int32_t on);
void WorldToggleShoreModels();
void WorldToggleOpenShoreModels();
void WorldToggleCliffShoreModels();
// The game's record of what the local player sees, or null (everything plain).
void WorldSetVisibilitySource(const VisibilitySource* source);
std::uint32_t WorldGetShadingColorAt(const Vector3& point);
std::int32_t WorldGetAltRampEnds();
void WorldSetAltRampEnds(std::int32_t on);
void WorldSetShadowPalette(std::int32_t on);
void WorldToggleShadowPalette();
std::int32_t WorldGet16BitShading();
void WorldSet16BitShading(std::int32_t on);
void WorldToggle16BitShading();

// The option applier's switches of world display bits 0x100, 0x800, 0x1000, 0x2000 and 0x4000;
// nothing without a world.
void SetWorldDisplayBit(std::uint32_t bit, bool on);
void SetWorldSecondDetailSwitch(bool on);
void SetWorldDetailValue(int value);
// Display bit 0x2000; nothing without a world.
void WorldSetGroundMarksShown(std::int32_t on);
void SetWorldOptionSetting(int value);
// Values outside the factor's range are ignored (0); 1 when taken.
int SetTerrainDetailFactor(float factor);

}  // namespace tessera
