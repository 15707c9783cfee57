/*
 * Gives the rest of the program free functions over one lazily made terrain and the lists kept
 * beside it in a single record. Queries fetch the terrain, supply a fallback when there is none,
 * and for heights, cell levels and ray hits also weigh in the platform list. GetWorld may create
 * the terrain, whereas FindWorld only looks, so setters built on FindWorld have no effect before a
 * world exists. Display switches change an option bit first and then have the terrain prepare for
 * it. Unloading the map or installing another platform list destroys the old objects, so pointers
 * from these accessors should not be kept across such calls.
 */
#include "world/world_facade.h"
#include "world/world_overlay_facade.h"

#include <algorithm>
#include <new>

#include "base/editor_support/wait_panels.h"
#include "base/step_trace.h"
#include "world/editing/terrain_console.h"
#include "world/effects/ground_marks.h"
#include "world/effects/model_effects.h"
#include "world/effects/world_effect_services.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/raised_surfaces.h"
#include "world/placed/walkable_platforms.h"

namespace tessera {
namespace {

constexpr float kMinTerrainDetailFactor = 0.1f;
constexpr float kMaxTerrainDetailFactor = 4.0f;

// Flips one option bit by reading its present state, so two calls restore it. It goes through
// GetWorld, and can therefore make the terrain just to toggle it.
void ToggleOption(const std::uint32_t bit) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return;
    world->SetOption(bit, (world->Options() & bit) == 0);
    world->Prepare(bit);
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because the record's unique_ptr
// members point to types the header only forward-declares, and deleting them needs the complete
// types.
WorldRecord::WorldRecord() = default;
WorldRecord::~WorldRecord() = default;

WorldRecord& GetWorldRecord() {
    // Built on the first call and destroyed at program exit, so whatever the record still owns
    // then is released during static destruction.
    static WorldRecord record;
    return record;
}

void PrepareWorldFacade() {
    TraceStep("PrepareWorldFacade");
    EnableWaitPanels(0);
}

void ReleaseWorldFacade() {
    TraceStep("ReleaseWorldFacade");
    // The loaded map goes with both its archives, and the map caches are emptied.
    WorldUnloadMap();
    ClearMapCaches();
}

Terrain* GetWorld() {
    WorldRecord& record = GetWorldRecord();
    if (record.terrain == nullptr) {
        // The nothrow form turns a failed allocation into null, which is why callers check the
        // result. A later call tries again, as the record is still empty.
        record.terrain.reset(new (std::nothrow) Terrain());
        // The terrain is already in the record here, so a GetWorld call made during registration
        // would find it and not build a second one. Registration runs again for each new terrain,
        // for instance after an unload.
        if (record.terrain != nullptr) RegisterTerrainConsoleCommands(*record.terrain);
    }
    return record.terrain.get();
}

Terrain* FindWorld() {
    return GetWorldRecord().terrain.get();
}

PlatformList* GetPlatformHelper() {
    WorldRecord& record = GetWorldRecord();
    if (record.platforms == nullptr) record.platforms.reset(new (std::nothrow) PlatformList());
    return record.platforms.get();
}

void InstallPlatformList(std::unique_ptr<PlatformList> platforms) {
    // The previous list is destroyed by this assignment, so pointers obtained from
    // GetPlatformHelper before it become invalid. Installing null is allowed: the next
    // GetPlatformHelper call makes an empty list.
    GetWorldRecord().platforms = std::move(platforms);
}

RaisedSurfaceList* GetRaisedSurfaces() {
    WorldRecord& record = GetWorldRecord();
    if (record.raisedSurfaces == nullptr) record.raisedSurfaces.reset(new (std::nothrow) RaisedSurfaceList());
    return record.raisedSurfaces.get();
}

float GetGroundHeight(const int selector, std::int32_t* const onPlatform, const float x, const float y,
                      const std::int32_t includePlatforms) {
    Terrain* const world = GetWorld();
    // Without a world the ground counts as height 0, and a platform must still be above that to be
    // taken.
    float height = world != nullptr ? world->GetSurfaceHeight({x, y, 0.0f}, selector) : 0.0f;
    bool raised = false;
    if (selector == -1 || selector == -2 || includePlatforms != 0) {
        float platform = 0.0f;
        const PlatformList* const platforms = GetPlatformHelper();
        // The comparison is strict: over ground at 100, a platform at 140 gives 140 and sets
        // onPlatform to 1, while one at exactly 100 leaves the ground as the answer and the flag
        // 0.
        if (platforms != nullptr && platforms->GetPlatformHeight(x, y, platform) && platform > height) {
            height = platform;
            raised = true;
        }
    }
    if (onPlatform != nullptr) *onPlatform = raised ? 1 : 0;
    return height;
}

std::int32_t WorldRayTest(const Vector3& start, const Vector3& through, float* const distance) {
    // Both distances start at the pick limit, so a hit must be strictly nearer than the limit to
    // count, and a side that missed cannot win the final comparison.
    float ground = world_names::kWorldPickDistance;
    float platform = world_names::kWorldPickDistance;
    bool hit = false;
    float d = 0.0f;
    const Terrain* const world = GetWorld();
    if (world != nullptr && world->Pick(start, through, nullptr, &d) && d < ground) {
        ground = d;
        hit = true;
    }
    const PlatformList* const platforms = GetPlatformHelper();
    // The variable d is reused from the terrain pick. It is read only after RayTest reports a hit,
    // so a list that returns true must have written it.
    if (platforms != nullptr && platforms->RayTest(start, through, d) && d < platform) {
        platform = d;
        hit = true;
    }
    if (!hit) return 0;
    // Ground at 300 and a platform at 250 give 250; a platform at 300 as well gives the platform's
    // equal value. The caller may pass null to learn only whether something was hit.
    if (distance != nullptr) *distance = platform <= ground ? platform : ground;
    return 1;
}

void GetGroundNormal(Vector3& out, const float x, const float y) {
    const Terrain* const world = GetWorld();
    if (world == nullptr) return;
    const TerrainCell* const cell = world->Grid().CellAt(world->Grid().GetNearestCellIndex({x, y, 0.0f}));
    // Out is written only when a cell is found, so callers should fill it with a default normal
    // beforehand.
    if (cell != nullptr) out = cell->normal;
}

std::int32_t GetCellLevel(const std::int32_t column, const std::int32_t row) {
    const Terrain* const world = GetWorld();
    // The fallback of -1 lies below level 0, so a platform at level 0 still wins where the terrain
    // has no level. At equal levels the terrain's value is returned, which is the same number.
    const std::int32_t level = world != nullptr ? world->Pathing().GetCellLevelAt(column, row) : -1;
    std::int32_t platform = 0;
    const PlatformList* const platforms = GetPlatformHelper();
    if (platforms != nullptr && platforms->GetPlatformCellLevel(column, row, platform) && platform > level) {
        return platform;
    }
    return level;
}

void GetWorldBounds(float out[4]) {
    const Terrain* const world = GetWorld();
    const WorldRect bounds = world != nullptr ? world->Grid().Bounds() : WorldRect{};
    // Y comes before X in each pair: bounds of x -1000 to 1000 and y -500 to 500 are written as
    // -500, -1000, 500, 1000. Callers index by this order.
    out[0] = bounds.minY;
    out[1] = bounds.minX;
    out[2] = bounds.maxY;
    out[3] = bounds.maxX;
}

void GetWorldBoundsReal(Real out[4]) {
    const Terrain* const world = GetWorld();
    if (world == nullptr) {
        // The array is zeroed without a world, so the caller never reads unset values.
        for (int i = 0; i < 4; ++i) out[i] = 0;
        return;
    }
    world->Grid().GetBoundsReal(out);
}

char GetWorldTileset() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->TileList().TilesetLetter() : '\0';
}

float GetWorldMaxHeight() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->MaxHeight() : 0.0f;
}

float GetWorldMinHeight() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->MinHeight() : 0.0f;
}

float GetWorldMaxHeightCopy() {
    return GetWorldMaxHeight();
}

float GetWorldMinHeightCopy() {
    return GetWorldMinHeight();
}

void WorldSetProgressCallback(const WorldProgressCallback callback) {
    if (Terrain* const world = GetWorld()) world->SetProgressCallback(callback);
}

void WorldSetValueCallback(const WorldValueCallback callback, void* const context) {
    if (Terrain* const world = GetWorld()) world->SetValueCallback(callback, context);
}

void WorldSetTerrainMode(const int mode) {
    // Uses FindWorld, so setting a mode before the world exists is dropped and not remembered for
    // later.
    if (Terrain* const world = FindWorld()) world->SetMode(mode);
}

void* WorldSetPathMapSourceContext(void* const context) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Pathing().SetPathMapSourceContext(context) : nullptr;
}

void WorldRaiseSurfaceArea(const WorldRect& area, const float margin) {
    if (Terrain* const world = GetWorld()) world->HeightGrids().RaiseSurfaceArea(*world, area, margin);
}

void WorldSpreadSurfaceGrid() {
    if (Terrain* const world = GetWorld()) world->HeightGrids().SpreadSurface();
}

void WorldToggleGroundDrawn() {
    ToggleOption(kOptionGroundDrawn);
}

void WorldToggleChunkLayersKept() {
    ToggleOption(kOptionChunkLayersKept);
}

void WorldTogglePathingOverlay() {
    ToggleOption(kOptionPathingOverlay);
}

void WorldToggleWaterShown() {
    ToggleOption(kOptionWaterShown);
}

void WorldToggleShading() {
    ToggleOption(kOptionShading);
}

void WorldSetShading(const int on) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return;
    // Unlike the toggle, this sets a definite state, so repeating the call with the same value
    // leaves the option unchanged. Prepare still runs each time.
    world->SetOption(kOptionShading, on != 0);
    world->Prepare(kOptionShading);
}

std::int32_t WorldGetWaterHeight(const Vector3& point, float& height) {
    const Terrain* const world = GetWorld();
    // Without a world the result is 0 and height is not touched, so callers must check the result
    // before using it.
    return world != nullptr ? world->Water().GetWaterSurfaceAt(point, height) : 0;
}

std::int32_t WorldTileAcceptsGroundEffect(const Vector3& point) {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->TileList().TileAcceptsGroundEffectAt(point) : 0;
}

void WorldSetShoreModels(const std::int32_t on) {
    if (Terrain* const world = FindWorld()) world->Water().SetShoreModels(on != 0);
}

void WorldSetOpenShoreModels(const std::int32_t on) {
    if (Terrain* const world = FindWorld()) world->Water().SetOpenShoreModels(on != 0);
}

void WorldSetCliffShoreModels(const std::int32_t on) {
    if (Terrain* const world = FindWorld()) world->Water().SetCliffShoreModels(on != 0);
}

void WorldToggleShoreModels() {
    // The toggles use GetWorld where the matching setters use FindWorld, so a toggle can bring the
    // terrain into being and a setter cannot.
    if (Terrain* const world = GetWorld()) world->Water().SetShoreModels(!world->Water().ShoreModelsOn());
}

void WorldToggleOpenShoreModels() {
    if (Terrain* const world = GetWorld())
        world->Water().SetOpenShoreModels(!world->Water().OpenShoreModelsOn());
}

void WorldToggleCliffShoreModels() {
    if (Terrain* const world = GetWorld())
        world->Water().SetCliffShoreModels(!world->Water().CliffShoreModelsOn());
}

void WorldSetVisibilitySource(const VisibilitySource* const source) {
    // The terrain is handed the pointer, null included, so the source record must outlive its use
    // there. The marks take a reference and are told only when there is a source.
    if (Terrain* const world = GetWorld()) world->SetVisibilitySource(source);
    // Marks under fog follow what the source shows.
    if (source != nullptr) SetGroundMarkVisibility(*source);
}

std::uint32_t WorldGetShadingColorAt(const Vector3& point) {
    const Terrain* const world = GetWorld();
    // Without a world the colour is 0xFFFFFFFF, every channel full, which leaves a colour
    // multiplied by it unchanged.
    return world != nullptr ? world->GetShadingColorAt(point) : 0xFFFFFFFFu;
}

std::int32_t WorldGetAltRampEnds() {
    const Terrain* const world = GetWorld();
    // The null test binds before the conditional, so a missing world and a switched-off option
    // both give 0.
    return world != nullptr && world->Shading().AltRampEnds() ? 1 : 0;
}

void WorldSetAltRampEnds(const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Shading().SetAltRampEnds(on != 0);
}

void WorldSetShadowPalette(const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Shading().SetShadowPalette(on != 0);
}

void WorldToggleShadowPalette() {
    if (Terrain* const world = GetWorld())
        world->Shading().SetShadowPalette(!world->Shading().ShadowPalette());
}

std::int32_t WorldGet16BitShading() {
    const Terrain* const world = GetWorld();
    return world != nullptr && world->Shading().Is16Bit() ? 1 : 0;
}

void WorldSet16BitShading(const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Shading().Set16Bit(on != 0);
}

void WorldToggle16BitShading() {
    if (Terrain* const world = GetWorld()) world->Shading().Set16Bit(!world->Shading().Is16Bit());
}

void SetWorldDisplayBit(const std::uint32_t bit, const bool on) {
    // Looks without creating, so applying options early does not build a terrain. The setting is
    // then lost, and has to be applied again once a world exists.
    Terrain* const world = FindWorld();
    if (world == nullptr) return;
    world->SetOption(bit, on);
    world->Prepare(bit);
}

// The second detail switch turns the 16-bit shading ramps on (option kind 8 passes "no splats").
void SetWorldSecondDetailSwitch(const bool on) {
    // The check is needed because WorldSet16BitShading goes through GetWorld and would otherwise
    // create the terrain.
    if (FindWorld() != nullptr) WorldSet16BitShading(on ? 1 : 0);
}

// The detail level (0 to 3) scales the ground marks and switches the blight effects, the ground
// marks, the shore models and the weather.
void SetWorldDetailValue(const int value) {
    // The clamp keeps the table index within 0 to 3; the calls below use the unclamped value.
    // Level 1, for example, takes scale entry 1, leaves blight effects off and turns ground marks
    // and shore models on, while level 0 turns all three off.
    SetGroundMarkScale(world_names::kGroundMarkDetailScales[std::clamp(value, 0, 3)]);
    WorldSetBlightEffects(value > 1 ? 1 : 0);
    WorldSetGroundMarksShown(value);
    WorldSetShoreModels(value != 0 ? 1 : 0);
    WorldSetWeatherShown(value);
}

void WorldSetGroundMarksShown(const std::int32_t on) {
    SetWorldDisplayBit(kOptionGroundMarks, on != 0);
}

void SetWorldOptionSetting(const int value) {
    WorldSetOccluderSource(value);
}

int SetTerrainDetailFactor(const float factor) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The ends count as valid: 0.1f and 4.0f return 1, while 4.5f returns 0.
    if (!(factor >= kMinTerrainDetailFactor && factor <= kMaxTerrainDetailFactor)) return 0;
    return 1;
}

}  // namespace tessera
