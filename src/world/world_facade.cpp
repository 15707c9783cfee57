#include "world/world_facade.h"

#include <new>

#include "base/step_trace.h"
#include "base/wait_panels.h"
#include "world/walkable_platforms.h"

namespace tessera {
namespace {

constexpr float kMinTerrainDetailFactor = 0.1f;
constexpr float kMaxTerrainDetailFactor = 4.0f;

void ToggleOption(const std::uint32_t bit) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return;
    world->SetOption(bit, (world->Options() & bit) == 0);
    world->Prepare(bit);
}

}  // namespace

WorldRecord& GetWorldRecord() {
    static WorldRecord record;
    return record;
}

void PrepareWorldFacade() {
    TraceStep("PrepareWorldFacade");
    EnableWaitPanels(0);
}

void ReleaseWorldFacade() {
    TraceStep("ReleaseWorldFacade");
    WorldRecord& record = GetWorldRecord();
    record.platforms.reset();
    record.terrain.reset();
    record.mapArchive = 0;
}

Terrain* GetWorld() {
    WorldRecord& record = GetWorldRecord();
    if (record.terrain == nullptr) record.terrain.reset(new (std::nothrow) Terrain());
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
    GetWorldRecord().platforms = std::move(platforms);
}

float GetGroundHeight(const int selector, std::int32_t* const onPlatform, const float x, const float y,
                      const std::int32_t includePlatforms) {
    Terrain* const world = GetWorld();
    float height = world != nullptr ? world->GetSurfaceHeight({x, y, 0.0f}, selector) : 0.0f;
    bool raised = false;
    if (selector == -1 || selector == -2 || includePlatforms != 0) {
        float platform = 0.0f;
        const PlatformList* const platforms = GetPlatformHelper();
        if (platforms != nullptr && platforms->GetPlatformHeight(x, y, platform) && platform > height) {
            height = platform;
            raised = true;
        }
    }
    if (onPlatform != nullptr) *onPlatform = raised ? 1 : 0;
    return height;
}

std::int32_t WorldRayTest(const Vector3& start, const Vector3& through, float* const distance) {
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
    if (platforms != nullptr && platforms->RayTest(start, through, d) && d < platform) {
        platform = d;
        hit = true;
    }
    if (!hit) return 0;
    if (distance != nullptr) *distance = platform <= ground ? platform : ground;
    return 1;
}

void GetGroundNormal(Vector3& out, const float x, const float y) {
    const Terrain* const world = GetWorld();
    if (world == nullptr) return;
    const TerrainCell* const cell = world->CellAt(world->GetNearestCellIndex({x, y, 0.0f}));
    if (cell != nullptr) out = cell->normal;
}

std::int32_t GetCellLevel(const std::int32_t column, const std::int32_t row) {
    const Terrain* const world = GetWorld();
    const std::int32_t level = world != nullptr ? world->GetCellLevelAt(column, row) : -1;
    std::int32_t platform = 0;
    const PlatformList* const platforms = GetPlatformHelper();
    if (platforms != nullptr && platforms->GetPlatformCellLevel(column, row, platform) && platform > level) {
        return platform;
    }
    return level;
}

void GetWorldBounds(float out[4]) {
    const Terrain* const world = GetWorld();
    const WorldRect bounds = world != nullptr ? world->Bounds() : WorldRect{};
    out[0] = bounds.minY;
    out[1] = bounds.minX;
    out[2] = bounds.maxY;
    out[3] = bounds.maxX;
}

void GetWorldBoundsReal(Real out[4]) {
    const Terrain* const world = GetWorld();
    if (world == nullptr) {
        for (int i = 0; i < 4; ++i) out[i] = 0;
        return;
    }
    world->GetBoundsReal(out);
}

char GetWorldTileset() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->TilesetLetter() : '\0';
}

float GetWorldMaxHeight() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->MaxHeight() : 0.0f;
}

float GetWorldMinHeight() {
    const Terrain* const world = GetWorld();
    return world != nullptr ? world->MinHeight() : 0.0f;
}

void WorldSetProgressCallback(const WorldProgressCallback callback) {
    if (Terrain* const world = GetWorld()) world->SetProgressCallback(callback);
}

void WorldSetValueCallback(const WorldValueCallback callback, void* const context) {
    if (Terrain* const world = GetWorld()) world->SetValueCallback(callback, context);
}

void WorldSetTerrainMode(const int mode) {
    if (Terrain* const world = FindWorld()) world->SetMode(mode);
}

void* WorldSetPathMapSourceContext(void* const context) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->SetPathMapSourceContext(context) : nullptr;
}

void WorldRaiseSurfaceArea(const WorldRect& area, const float margin) {
    if (Terrain* const world = GetWorld()) world->RaiseSurfaceArea(area, margin);
}

void WorldSpreadSurfaceGrid() {
    if (Terrain* const world = GetWorld()) world->SpreadSurfaceGrid();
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

void SetWorldDisplayBit(const std::uint32_t bit, const bool on) {
    Terrain* const world = FindWorld();
    if (world == nullptr) return;
    world->SetOption(bit, on);
    world->Prepare(bit);
}

// The parts of the world these reach (shading, ground marks, shore models, occluders) are not in
// the world yet: nothing to change.
void SetWorldSecondDetailSwitch(bool /*on*/) {}
void SetWorldDetailValue(int /*value*/) {}
void SetWorldOptionSetting(int /*value*/) {}

int SetTerrainDetailFactor(const float factor) {
    if (!(factor >= kMinTerrainDetailFactor && factor <= kMaxTerrainDetailFactor)) return 0;
    return 1;
}

}  // namespace tessera
